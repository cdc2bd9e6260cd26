/*
 * Encodes pictures in memory and checks what DecodePicture makes of them under a limit on pixels.
 * A JPEG over the limit may come back at a half, a quarter or an eighth of its sides, while a PNG
 * or a progressive JPEG comes back whole or as a null image.
 */
#include "platform/pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>

#include "support/large_picture.h"

namespace piecemeal {
namespace {

TEST(Pictures, OnlyWholePicturesOfABearableSizeAreDecoded) {
  QImage picture(200, 100, QImage::Format_RGB32);
  for (int i = 0; i < 200 * 100; ++i) picture.setPixel(i % 200, i / 200, i * 7919U);

  for (const std::string& bytes : {EncodeJpeg(picture, 90), EncodePng(picture)}) {
    EXPECT_EQ(ReadPictureSize(bytes), QSize(200, 100));
    EXPECT_EQ(DecodePicture(bytes).size(), QSize(200, 100));
    EXPECT_TRUE(DecodePicture(bytes.substr(0, bytes.size() / 2)).isNull());
  }
  // One pixel below the 200 × 100 that the picture has.
  EXPECT_TRUE(DecodePicture(EncodePng(picture), 19'999).isNull());
  // A complete picture of one pixel, but in the PBM format.
  EXPECT_TRUE(DecodePicture("P1 1 1 0 ").isNull());
}

TEST(Pictures, AJpegOfTooManyPixelsIsDecodedAtAFractionOfItsSides) {
  const std::string jpeg = EncodeJpeg(QImage(201, 101, QImage::Format_RGB32), 90);
  // Sides are halved and rounded up, and each limit is tried exactly and one below: 201 × 101 is
  // 20,301, 101 × 51 is 5,151 and 51 × 26 is 1,326.
  const std::pair<std::int64_t, QSize> CASES[] = {
      {20'301, {201, 101}}, {20'300, {101, 51}}, {5'151, {101, 51}},
      {5'150, {51, 26}},    {1'326, {51, 26}},   {1'325, {26, 13}},
  };
  for (const auto& [maxPixels, size] : CASES)
    EXPECT_EQ(DecodePicture(jpeg, maxPixels).size(), size);
  // The smallest size, 26 × 13, still has 338 pixels.
  EXPECT_TRUE(DecodePicture(jpeg, 337).isNull());

  // A header that claims 60,000 pixels each way, before data for 201 × 101.
  std::string lying = jpeg;
  // Height and width, two bytes each, follow the frame marker, its length and the sample
  // precision, which take 5 bytes.
  lying.replace(lying.find("\xFF\xC0") + 5, 4, "\xEA\x60\xEA\x60");
  EXPECT_TRUE(DecodePicture(lying).isNull());
}

TEST(Pictures, AProgressiveJpegIsDecodedOnlyWhole) {
  QImage picture(201, 101, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  QBuffer buffer;
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(true);
  ASSERT_TRUE(writer.write(picture));
  const std::string jpeg = buffer.data().toStdString();
  ASSERT_NE(jpeg.find("\xFF\xC2"), std::string::npos);

  EXPECT_EQ(DecodePicture(jpeg, 20'301).size(), QSize(201, 101));
  EXPECT_TRUE(DecodePicture(jpeg, 20'300).isNull());
}

TEST(Pictures, APhotographOfAHundredMegapixelsIsDecodedWithoutBeingHeldWhole) {
  const std::string photograph = LargeJpeg({12000, 9000});
  EXPECT_LT(photograph.size(), 2U << 20);
  ASSERT_FALSE(DecodePicture(photograph).isNull());
  // The toolkit refuses any picture that would need more than its allocation limit: the whole
  // one would need 412 MB.
  const int limit = QImageReader::allocationLimit();
  QImageReader::setAllocationLimit(128);
  const QImage decoded = DecodePicture(photograph);
  // The limit holds for the whole process, so it is put back before an assertion can leave the
  // test.
  QImageReader::setAllocationLimit(limit);
  ASSERT_EQ(decoded.size(), QSize(6000, 4500));
  EXPECT_GT(decoded.pixelColor(10, 10).lightness(), 240);
  EXPECT_LT(decoded.pixelColor(5990, 4490).lightness(), 15);
}

}  // namespace
}  // namespace piecemeal
