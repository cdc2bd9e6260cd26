#include "platform/pictures.h"

#include <gtest/gtest.h>

namespace piecemeal {
namespace {

TEST(Pictures, OnlyWholePicturesOfABearableSizeAreDecoded) {
  QImage picture(200, 100, QImage::Format_RGB32);
  for (int i = 0; i < 200 * 100; ++i) picture.setPixel(i % 200, i / 200, i * 7919U);

  for (const std::string& bytes : {EncodeJpeg(picture, 90), EncodePng(picture)}) {
    EXPECT_EQ(ReadPictureSize(bytes), QSize(200, 100));
    EXPECT_EQ(DecodePicture(bytes).size(), QSize(200, 100));
    EXPECT_TRUE(DecodePicture(bytes, 19'999).isNull());
    EXPECT_TRUE(DecodePicture(bytes.substr(0, bytes.size() / 2)).isNull());
  }
  EXPECT_TRUE(DecodePicture("P1 1 1 0 ").isNull());
}

}  // namespace
}  // namespace piecemeal
