/*
 * Starts one open puzzle against the server and lets a second person reach it in four ways: happy
 * hour, the public list, the join code and their own list. After each way the id of the instance
 * is compared with the host's, and the guest leaves before trying the next.
 */
#include "catalogue/catalogue_fixture.h"
#include "shell/navigator.h"
#include "shell/state/current.h"

namespace piecemeal {
namespace {

struct ToTheTable : CatalogueTest {
  /// The id of the instance at which the app arrives, or 0.
  int Arrive(TestApp& _app) {
    // On a timeout 0 is returned before the current instance is touched, so the caller's
    // comparison fails with no null access.
    if (!RunUntil([&] { return _app.CurrentPage() == PageId::Puzzle; })) return 0;
    RunFor(3s, SLOW_FRAME);
    return _app.GetShell().current.puzzleInstance->id;
  }
  void Leave(TestApp& _app) {
    emit _app.GetShell().news.exitPuzzleRequested();
    RunFor(3s, SLOW_FRAME);
  }
};

TEST_F(ToTheTable, EveryPageOfTheCatalogueLeadsToTheSameOpenPuzzle) {
  server.MakeAdmin(app.UserID());
  // Begins at the present time and lasts an hour, so it is running when the guest opens its page.
  server.Commands().ScheduleHappyHour(
      {{.startTime = static_cast<std::int64_t>(clock.UnixTime()), .seconds = 3600}});
  shell.navigator.OpenStartPage(puzzle);
  pages.startPage.setProperty("open", true);
  pages.startPage.setProperty("rotatePieces", true);
  pages.startPage.setProperty("allowAutoSort", false);
  pages.startPage.OnClick_StartPuzzle();
  const int id = Arrive(app);
  ASSERT_NE(id, 0) << app.Dialog().toStdString();
  // A copy, which keeps the join code for the guest's third way in.
  const PuzzleInstanceInfo started = *shell.current.puzzleInstance;
  EXPECT_EQ(std::tuple(started.width, started.height, started.rotate_pieces,
                       started.allow_auto_sort, started.open),
            std::tuple(4, 3, true, false, true));

  TestApp& guest = Launch("Bob");
  CatalogueFeature& his = *guest.App().catalogue;
  his.homePage.OnClick_HappyHour();
  RunFor(1s, SLOW_FRAME);
  EXPECT_TRUE(his.happyHourPage.StartButtonShown());
  his.happyHourPage.OnClick_JoinOpenPuzzle();
  EXPECT_EQ(Arrive(guest), id);
  Leave(guest);

  his.homePage.OnClick_Public();
  RunFor(1s, SLOW_FRAME);
  ASSERT_EQ(his.openPuzzlesPage.Rows()->Count(), 1);
  // The host alone: the guest has left, and the count must have dropped again.
  EXPECT_EQ((*his.openPuzzlesPage.Rows())[0].PlayerCount(), 1);
  (*his.openPuzzlesPage.Rows())[0].OnClick_Play();
  EXPECT_EQ(Arrive(guest), id);
  Leave(guest);

  his.homePage.SetCode(started.join_code);
  his.homePage.OnClick_Join();
  EXPECT_EQ(Arrive(guest), id);
  Leave(guest);

  // Three visits to the same instance have made one row, not three.
  ASSERT_EQ(his.myPuzzlesPage.Rows()->Count(), 1);
  (*his.myPuzzlesPage.Rows())[0].OnClick_Play();
  EXPECT_EQ(Arrive(guest), id);
}

}  // namespace
}  // namespace piecemeal
