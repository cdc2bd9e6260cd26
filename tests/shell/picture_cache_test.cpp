/*
 * Checks how pictures are loaded from the cache or the server, and which of them are refused. The
 * tests tell pictures apart by their width: 77 is what the server gives unless a test changes it,
 * and other widths mark what was cached or answered later. A cached picture consists of a file and
 * a version in the preferences, and both have to agree with what the cache does next.
 */
#include <QPainter>

#include <gtest/gtest.h>

#include "platform/pictures.h"
#include "shell/picture_slot.h"
#include "support/app/bare_shell.h"

namespace piecemeal {

namespace {

constexpr auto PATH = "thumbs/12.jpg";
constexpr auto VERSION_KEY = "version_thumbs/12.jpg";

QImage Plain(int _width, int _height, QColor _color = Qt::red) {
  QImage picture(_width, _height, QImage::Format_RGB32);
  picture.fill(_color);
  return picture;
}

QImage WithGreyBottom(int _rows, int _grey) {
  QImage picture = Plain(40, 400);
  QPainter(&picture).fillRect(0, 400 - _rows, 40, _rows, QColor(_grey, _grey, _grey));
  return picture;
}

// Writes through the pointer once the download ends, so the picture must live longer than the
// task. FromAddress declares it before the scope for that reason.
Task Keep(TaskOf<QImage> _download, QImage* _picture) { *_picture = co_await _download; }

struct Pictures : testing::Test, BareShell {
  Pictures() { http.Answer(PATH, EncodePng(Plain(77, 77))); }

  /// The width tells which picture it is.
  int Load(int _version) {
    // A new slot for each call, so the width can't be left over from an earlier load; it is 0 if
    // nothing arrived.
    PictureSlot slot;
    shell.pictures.LoadOrDownloadToImage(PATH, slot, _version);
    RunFor(1s);
    return slot.Image().width();
  }

  QImage FromAddress(const QString& _url) {
    QImage picture;
    TaskScope tasks(shell.scheduler);
    tasks.Start(Keep(shell.pictures.DownloadURLToTexture(_url), &picture));
    RunFor(1s);
    return picture;
  }

  void Cache(const QImage& _picture, int _version) {
    ASSERT_FALSE(files.Write(PATH, EncodePng(_picture)));
    preferences.SetInt(VERSION_KEY, _version);
  }
};

TEST_F(Pictures, AreDownloadedOnceForEachVersion) {
  EXPECT_EQ(Load(3), 77);
  EXPECT_EQ(Load(3), 77);
  // Asking for an older version than the cached one is no reason to download.
  EXPECT_EQ(Load(2), 77);
  EXPECT_EQ(http.Count(PATH), 1);

  http.Answer(PATH, EncodePng(Plain(88, 88)));
  EXPECT_EQ(Load(4), 88);
  EXPECT_EQ(preferences.GetInt(VERSION_KEY), 4);
}

TEST_F(Pictures, ThatLookLikeABrokenDownloadAreFetchedAgain) {
  // A side of 32 pixels is too small, while 33 will do. Of 400 rows, 22 grey ones at the bottom
  // make a picture suspect and 21 don't. The shade counts too: 128 and 203 look broken, 204 and 51
  // don't.
  const std::pair<QImage, bool> CASES[] = {
      {Plain(32, 500), true},          {Plain(33, 33), false},
      {WithGreyBottom(22, 128), true}, {WithGreyBottom(21, 128), false},
      {WithGreyBottom(22, 203), true}, {WithGreyBottom(22, 204), false},
      {WithGreyBottom(22, 51), false},
  };
  for (const auto& [cached, corrupt] : CASES) {
    Cache(cached, 1);
    EXPECT_EQ(Load(1), corrupt ? 77 : cached.width()) << &cached - &CASES[0].first;
  }
}

TEST_F(Pictures, AFailedDownloadSpoilsNeitherTheOldFileNorItsVersion) {
  Cache(Plain(55, 55), 1);
  // The status 200 isn't enough, as the body must also be a picture. Keeping version 1 means that
  // version 2 is still asked for next time.
  for (const int status : {404, 200}) {
    http.Answer(PATH, "<html>Please log in to the network</html>", status);
    EXPECT_EQ(Load(2), 55);
    EXPECT_EQ(preferences.GetInt(VERSION_KEY), 1);
  }
}

TEST_F(Pictures, TwoAskersShareADownloadEvenIfTheFirstHasGone) {
  http.Hold(PATH);
  auto first = std::make_unique<PictureSlot>();
  PictureSlot second;
  shell.pictures.LoadOrDownloadToImage(PATH, *first, 1);
  shell.pictures.LoadOrDownloadToImage(PATH, second, 1);
  RunFor(1s);
  // The first slot goes while the download is held back. That must neither cancel it for the
  // second slot nor let it write to the one that is gone.
  first.reset();
  http.Release(PATH);
  RunFor(1s);
  EXPECT_EQ(second.Image().width(), 77);
  EXPECT_EQ(http.Count(PATH), 1);
}

TEST_F(Pictures, ASlowOneDoesNotReplaceOneAskedForLater) {
  PictureSlot slot;
  http.Hold(PATH);
  http.Answer("quick.png", EncodePng(Plain(5, 5)));
  shell.pictures.LoadOrDownloadToImage(PATH, slot, 1);
  shell.pictures.LoadOrDownloadToImage("quick.png", slot, 1);
  RunFor(1s);
  // The held picture arrives last but was asked for first, so the slot must ignore it.
  http.Release(PATH);
  RunFor(1s);
  EXPECT_EQ(slot.Image().width(), 5);
}

TEST_F(Pictures, ComeNeitherFromOutsideTheDataFolderNorFromOtherSchemes) {
  const QString outside = QString::fromStdString(folder / "12.jpg");
  // A real picture with a matching version lies there, so an empty slot shows that the path was
  // refused, not that the file was missing.
  ASSERT_TRUE(Plain(50, 50).save(outside));
  preferences.SetInt("version_../12.jpg", 1);
  PictureSlot slot;
  shell.pictures.LoadOrDownloadToImage("../12.jpg", slot, 1);
  RunFor(1s);
  EXPECT_TRUE(slot.Image().isNull());
  EXPECT_TRUE(FromAddress("file://" + outside).isNull());
}

TEST_F(Pictures, AnAddressIsTriedThreeTimes) {
  http.Fail("a.png");
  EXPECT_TRUE(FromAddress("http://a.org/a.png").isNull());
  // All three attempts fit into the one second that FromAddress runs.
  EXPECT_EQ(http.Count("a.png"), 3);
}

TEST(Rotation, ClockwiseTakesTheTopLeftCornerToTheTopRight) {
  QImage picture = Plain(4, 2);
  picture.setPixelColor(0, 0, Qt::blue);
  const QImage turned = RotateTexture(picture, true);
  // Width and height change places, so the top right corner is at x = 1. Turning back must restore
  // the picture exactly.
  EXPECT_EQ(turned.size(), QSize(2, 4));
  EXPECT_EQ(turned.pixelColor(1, 0), Qt::blue);
  EXPECT_EQ(RotateTexture(turned, false), picture);
}

}  // namespace

}  // namespace piecemeal
