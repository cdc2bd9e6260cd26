/*
 * Follows a picture from a file on disk to a finished custom puzzle: prepared by worker threads,
 * shown as a thumbnail, uploaded, listed, played with a friend and deleted. Pick writes the file
 * and hands it to the page. Finish waits for the workers and then runs frames until the progress
 * overlay is gone, and Choose does both. The test pictures are blue with one red corner, so the
 * place of the red shows how a picture has been turned.
 */
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <fstream>

#include "app/features/friends_feature.h"
#include "catalogue/catalogue_fixture.h"
#include "platform/pictures.h"
#include "shell/notification.h"
#include "shell/progress_overlay.h"
#include "support/large_picture.h"
#include "support/log_capture.h"
#include "support/play/puzzle_player.h"

namespace piecemeal {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

/// A blue photograph with a red top-left corner, as the sensor saw it, and the camera's note of how
/// it was held.
std::string Photograph(QSize _size, char _exifOrientation = 1) {
  QImage picture(_size, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  // The temporary painter is destroyed at the end of this statement, so the painting is finished
  // before the picture is encoded.
  QPainter(&picture).fillRect(QRect({}, _size / 4), Qt::red);
  // The s suffix matters: without it the literals would end at their first zero byte.
  const std::string exif =
      "\xFF\xE1\0\x22"
      "Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0"s +
      _exifOrientation + "\0\0\0\0\0\0"s;
  // The note goes in at offset 2, directly behind the two-byte marker that opens a JPEG.
  return EncodeJpeg(picture, 80).insert(2, exif);
}

std::optional<Qt::Corner> RedCorner(const QImage& _picture) {
  for (const auto corner :
       {Qt::TopLeftCorner, Qt::TopRightCorner, Qt::BottomLeftCorner, Qt::BottomRightCorner}) {
    const bool right = corner == Qt::TopRightCorner || corner == Qt::BottomRightCorner;
    const bool bottom = corner == Qt::BottomLeftCorner || corner == Qt::BottomRightCorner;
    // The outermost pixel of each corner is tested. The limit of 200 leaves room for JPEG losses,
    // and blue stays far below it. If no corner is red, the result is empty.
    if (_picture.pixelColor(right ? _picture.width() - 1 : 0, bottom ? _picture.height() - 1 : 0)
            .red() > 200) {
      return corner;
    }
  }
  return std::nullopt;
}

struct CustomPuzzles : CatalogueTest {
  CustomPuzzles() {
    server.LetHost(app.UserID());
    app.GoTo(PageId::CustomPuzzles);
  }

  void Pick(const std::string& _file) {
    // The stream is a temporary, so the file is complete and closed before the page is told to
    // read it.
    std::ofstream(folder / "picked.jpg") << _file;
    page.OnClick_AddPuzzle();
    page.Intake()->OnImageSelect(QUrl::fromLocalFile((folder / "picked.jpg").c_str()));
    RunFrame();
  }
  void Finish() {
    // The workers come first, then the frames in which the app takes over their result. A failed
    // assertion here leaves this helper but does not stop the test that called it.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone());
    ASSERT_TRUE(RunUntil([this] { return !shell.progressOverlay.IsActive(); }));
  }
  void Choose(const std::string& _file) {
    Pick(_file);
    Finish();
  }

  TempFolder folder;
  CustomPuzzlesPage& page = pages.customPuzzlesPage;
  RowModel<PuzzleBoxEntry>& rows = *page.Rows();
};

TEST_F(CustomPuzzles, APictureIsScaledDownAndTurnedUpright) {
  // The longer side is limited to 2000 and the other is cut to whole pixels: 3000 x 1000 gives
  // 2000 x 666. Orientation 6 also swaps the sides, so 2500 x 800 shrinks to 2000 x 640 and is
  // turned to 640 x 2000. Orientation 5, which includes mirroring, is left as it was stored.
  const struct {
    QSize stored;
    char orientation;
    QSize prepared;
    Qt::Corner red;
  } cases[] = {
      {{800, 800}, 1, {800, 800}, Qt::TopLeftCorner},
      {{2000, 2001}, 1, {1999, 2000}, Qt::TopLeftCorner},
      {{3000, 1000}, 3, {2000, 666}, Qt::BottomRightCorner},
      {{2500, 800}, 6, {640, 2000}, Qt::TopRightCorner},
      {{900, 800}, 8, {800, 900}, Qt::BottomLeftCorner},
      {{900, 800}, 5, {900, 800}, Qt::TopLeftCorner},
  };
  for (const auto& [stored, orientation, prepared, red] : cases) {
    SCOPED_TRACE(
        fmt::format("{} x {}, orientation {}", stored.width(), stored.height(), int{orientation}));
    Choose(Photograph(stored, orientation));
    ASSERT_EQ(page.Thumbnail().size(), prepared);
    EXPECT_EQ(RedCorner(page.Thumbnail()), red);
  }
  // The last case left the red at the top left, so a single turn must bring it to the top right.
  page.OnClick_RotateClockwise();
  EXPECT_EQ(RedCorner(page.Thumbnail()), Qt::TopRightCorner);
}

TEST_F(CustomPuzzles, AnUnusableFileIsExplainedAndTheTypedTextsStay) {
  const std::string whole = Photograph({900, 900});
  std::string absurd = whole;
  // Five bytes past the start of this marker stand the height and width, two bytes each. Both
  // become 0xF000 = 61440, while the data still belongs to a picture of 900 x 900.
  absurd.replace(absurd.find("\xFF\xC0") + 5, 4, "\xF0\0\xF0\0"s);
  const QString unusable = app.Text("Messages/custom_puzzle_image_error");
  // The last file is a sound picture, but its 799 pixels are one short of the minimum and call for
  // a message of their own.
  const std::pair<std::string, QString> cases[] = {
      {"Dear diary", unusable},
      {whole.substr(0, whole.size() / 2), unusable},
      {absurd, unusable},
      {Photograph({799, 3000}),
       app.Text("Messages/custom_puzzle_image_too_small", {{"MIN_DIM", "800"}})},
  };
  page.artist = "Ann";
  for (const auto& [file, message] : cases) {
    Choose(file);
    EXPECT_EQ(app.Agree(), message);
    EXPECT_FALSE(page.IsSubmitting());
  }
  EXPECT_EQ(page.artist, "Ann");
}

TEST_F(CustomPuzzles, FramesGoOnWhileAHugePictureIsPreparedAndLeavingLiftsTheOverlay) {
  // With the workers all taken, any work that gets done is being done on the app's own thread.
  QThreadPool& workers = *QThreadPool::globalInstance();
  QSemaphore release;
  // Each worker blocks on the semaphore, so the picture picked below has to wait in the queue.
  for (int i = 0; i < workers.maxThreadCount(); ++i)
    workers.start([&release] { release.acquire(); });
  const std::string huge = Photograph({7744, 5184});
  // Pick is used without Finish, which would wait forever for the blocked workers.
  Pick(huge);
  RunFor(1s);
  EXPECT_TRUE(shell.progressOverlay.IsActive());
  app.GoTo(PageId::Home);
  RunFor(1s);
  EXPECT_FALSE(shell.progressOverlay.IsActive());
  // One permit for each blocked worker. Finish then waits until they are done, which must happen
  // before the semaphore they refer to is destroyed.
  release.release(workers.maxThreadCount());
  Finish();

  app.GoTo(PageId::CustomPuzzles);
  Choose(huge);
  // 5184 * 2000 / 7744 is 1338.8, cut to 1338.
  EXPECT_EQ(page.Thumbnail().size(), QSize(2000, 1338));
}

TEST_F(CustomPuzzles, APhotographOfAHundredMegapixelsIsScaledByItsOwnSize) {
  const LogCapture log;
  Choose(LargeJpeg({12000, 9000}));
  EXPECT_TRUE(log.Contains("Image path: " + (folder / "picked.jpg").string()));
  EXPECT_TRUE(log.Contains("Uploaded image width: 12000, height: 9000"));
  ASSERT_EQ(page.Thumbnail().size(), QSize(2000, 1500));
  // The centre of the scaled picture is (1000, 750). Ten pixels up and left of it must be nearly
  // white, and ten down and right nearly black, so a picture scaled by wrong dimensions would be
  // noticed.
  EXPECT_GT(page.Thumbnail().pixelColor(990, 740).lightness(), 240);
  EXPECT_LT(page.Thumbnail().pixelColor(1010, 760).lightness(), 15);
}

TEST_F(CustomPuzzles, ASidewaysPhotographBecomesAnUprightPuzzleUntilItIsDeleted) {
  Choose(Photograph({1200, 900}, 6));
  // Without a title the page asks for one instead of uploading.
  page.OnClick_Submit();
  EXPECT_EQ(app.Agree(), app.Text("Messages/custom_puzzle_enter_title"));

  page.title = "Tower";
  page.artist = "Ann";
  // A status of 502 outweighs a body that reports success. A success that says nothing about the
  // new puzzle counts as a failure too.
  const std::tuple<const char*, int, const char*> failures[] = {
      {R"({"success":"true"})", 502, "Messages/cant_connect_please_check"},
      {R"({"success":"false","message":"full"})", 200, "Messages/custom_puzzle_image_error"},
      {R"({"success":"true"})", 200, "Messages/custom_puzzle_image_error"},
  };
  for (const auto& [body, status, term] : failures) {
    app.http.Answer("upload_custom_puzzle", body, status);
    page.OnClick_Submit();
    Finish();
    EXPECT_EQ(app.Agree(), app.Text(term));
  }
  // Requests reach the test server again, and the picture and texts kept through three failures
  // are submitted once more.
  app.http.Forward("upload_custom_puzzle");
  page.OnClick_Submit();
  Finish();
  ASSERT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows[0].Box()->Title(), "Tower");
  // After a success the title is cleared for the next puzzle, while the artist stays.
  EXPECT_EQ(std::tuple(page.IsSubmitting(), page.title, page.artist), std::tuple(false, "", "Ann"));
  ASSERT_TRUE(RunUntil([this] { return !rows[0].Box()->Thumbnail()->Image().isNull(); }));
  EXPECT_EQ(RedCorner(rows[0].Box()->Thumbnail()->Image()), Qt::TopRightCorner);

  rows[0].OnClick_Delete();
  app.Decline();
  // Declining the question must send no request.
  EXPECT_EQ(app.http.Count("delete_custom_puzzle"), 0);
  rows[0].OnClick_Delete();
  app.Agree();
  RunFor(1s, SLOW_FRAME);
  EXPECT_THAT(IDs(&rows), IsEmpty());
  // Filling the list afresh must not bring the deleted puzzle back.
  page.Populate();
  EXPECT_THAT(IDs(&rows), IsEmpty());
}

TEST_F(CustomPuzzles, AFriendIsInvitedToAPhotographAndEndsUpOnTheLeaderboard) {
  PuzzlePlayer bob(*this, "Bob");
  Choose(Photograph({1200, 900}, 6));
  page.title = "Tower";
  page.OnClick_Submit();
  Finish();
  ASSERT_EQ(rows.Count(), 1);
  rows[0].OnClick_Play();
  pages.startPage.OnClick_StartInvite();
  ASSERT_TRUE(RunUntil([this] { return app.CurrentPage() == PageId::Friends; }));
  FriendsPage& invitations = app.App().friends->friendsPage;
  invitations.usernameInput = "Bob";
  invitations.OnClick_InviteByUsername();
  RunFor(1s, SLOW_FRAME);

  // The puzzle is newer than Bob's catalogue, and not public: he knows it only by the invitation.
  FriendsFeature& his = *bob.app.App().friends;
  EXPECT_EQ(bob.app.Banner(), "Ann has invited you to a puzzle.");
  bob.app.GetShell().notification.OnClick_Notification();
  RunFor(1s, SLOW_FRAME);
  ASSERT_EQ(bob.app.CurrentPage(), PageId::Join);
  ASSERT_EQ(his.joinPage.Rows()->Count(), 1);
  MyPuzzleEntry2& invitation = (*his.joinPage.Rows())[0];
  EXPECT_EQ(invitation.Box()->Title(), "Tower");
  EXPECT_EQ(RedCorner(invitation.Box()->Thumbnail()->Image()), Qt::TopRightCorner);
  invitation.OnClick_Play();
  bob.AwaitTable();
  // Turned upright, 1200 x 900 becomes 900 x 1200, which is 3 to 4 and gives 3 by 4 pieces.
  EXPECT_EQ(QSize(bob.Instance()->width, bob.Instance()->height), QSize(3, 4));

  bob.Place(1, 1);
  // The second piece is placed next to the first, making the single connection that the
  // leaderboard shows below.
  bob.Place(2, 1);
  bob.Leave();
  RunFor(2s, SLOW_FRAME);
  bob.app.GoTo(PageId::Stats);
  RunFor(1s, SLOW_FRAME);
  const auto ranks = his.statsPage.ConnectionsMonthly()->Rows()->Rows();
  ASSERT_EQ(ranks.size(), 1U);
  EXPECT_EQ(ranks[0]->username, "Bob");
  EXPECT_EQ(ranks[0]->value, 1);
}

TEST_F(CustomPuzzles, OnlyTheUsersOwnAreListedNewestFirstAndSixAtATime) {
  // The creation time falls as the ID rises, from 79 for 21 to 73 for 27, so newest first means
  // ascending IDs here.
  for (int id = 21; id <= 27; ++id) KnowPuzzle(id, app.UserID()).creation_time = 100 - id;
  // Puzzle 28 belongs to another user and 29 is marked as removed, so neither may appear.
  KnowPuzzle(28, app.UserID() + 1);
  KnowPuzzle(29, app.UserID()).removed = true;
  page.Populate();
  EXPECT_THAT(IDs(&rows), ElementsAre(21, 22, 23, 24, 25, 26));
  EXPECT_TRUE(page.ShowMoreShown());
  page.ShowMore();
  EXPECT_THAT(IDs(&rows), ElementsAre(21, 22, 23, 24, 25, 26, 27));
  EXPECT_FALSE(page.ShowMoreShown());
}

}  // namespace
}  // namespace piecemeal
