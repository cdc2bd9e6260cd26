/*
 * Tests the statistics page: ranking lists that grow on request, how long a fetched file is kept,
 * the privacy switch, and the player's own figures. Tests choose what the fake HTTP layer answers,
 * enter the page through Visit, and read the rows or count the requests. Because a fetched file is
 * reused for two minutes, a test that changes the answer has to let that time pass before its next
 * visit.
 */
#include <gmock/gmock.h>

#include "app/features/friends_feature.h"
#include "base/json_writer.h"
#include "shell/state/account.h"
#include "support/play/puzzle_player.h"
#include "support/window/test_window.h"

namespace piecemeal {
namespace {

// Values fall with the rank by whole-number division: 900, 450, 300 and so on. A comma follows
// each entry, the last included, so the array ends in ",]" and the tests rely on the reader
// accepting that. A length of 0 gives an empty array.
std::string Ranking(int _length) {
  std::string array = "[";
  for (int id = 1; id <= _length; ++id) {
    array += JsonWriter()
                 .Text("name", fmt::format("Player {}", id))
                 .Int("id", id)
                 .Int("val", 900 / id)
                 .Finish() +
             ',';
  }
  return array + ']';
}

struct Stats : testing::Test, World {
  // Goes to the home page first, so that opening the statistics counts as a new visit even when
  // they are already showing.
  void Visit() {
    app.GoTo(PageId::Home);
    RunFor(1s);
    app.GoTo(PageId::Stats);
    RunFor(1s);
  }

  void ServeLongRankings() {
    // The lengths cover three cases: 35 needs several steps, 10 exactly fills the first view, and
    // 3 falls short of it. The monthly list of completed puzzles is left out on purpose.
    app.http.Answer("ranks.json", JsonWriter()
                                      .Raw("num_pieces_connected_monthly", Ranking(35))
                                      .Raw("num_pieces_connected", Ranking(10))
                                      .Raw("num_puzzles_completed", Ranking(3))
                                      .Finish());
  }

  TestApp& app = Launch("Ann");
  StatsPage& page = app.App().friends->statsPage;
};

TEST_F(Stats, AListShowsTenAndGrowsByTwenty) {
  ServeLongRankings();
  Visit();
  Leaderboard& board = *page.ConnectionsMonthly();
  // The list shows 10, then 10 + 20 = 30, then stops at the 35 that exist, where the button goes
  // away.
  for (const int count : {10, 30, 35}) {
    EXPECT_EQ(board.Rows()->Rows().back()->rank, count);
    EXPECT_EQ(board.HasMore(), count < 35);
    board.OnClick_ShowMore();
  }
  EXPECT_FALSE(page.ConnectionsAllTime()->HasMore());
  EXPECT_EQ(page.CompletedMonthly()->Rows()->Count(), 0);
}

TEST_F(Stats, TheMoreButtonsKeepTheirStateWhileAFileIsAwaitedAndWhenItLacksTheirList) {
  ServeLongRankings();
  Visit();
  Leaderboard& board = *page.ConnectionsMonthly();
  ASSERT_TRUE(board.HasMore());

  // The new file has one empty list and lacks the monthly one, so nothing in it says whether that
  // list has more.
  app.http.Answer("ranks.json", R"({"num_pieces_connected":[]})");
  app.http.Hold("ranks.json");
  // Two minutes make the kept file too old, so the next visit has to ask again and meets the held
  // request.
  RunFor(120s, SLOW_FRAME);
  Visit();
  // The old rows are cleared as soon as the wait begins, but the button stays as it was, both now
  // and after the reply.
  EXPECT_EQ(board.Rows()->Count(), 0);
  EXPECT_TRUE(board.HasMore());
  app.http.Release("ranks.json");
  RunFor(1s);
  EXPECT_EQ(board.Rows()->Count(), 0);
  EXPECT_TRUE(board.HasMore());
  EXPECT_FALSE(page.ConnectionsAllTime()->HasMore());
}

TEST_F(Stats, OnlyASuccessfulFetchIsKeptForTwoMinutes) {
  // A reply that is not JSON counts as a failure and is not kept, so the next visit sends a second
  // request.
  app.http.Answer("ranks.json", "<html>");
  Visit();
  EXPECT_EQ(app.Agree(), app.Text("Messages/unknown_error") + " <html>");
  app.http.Forward("ranks.json");
  Visit();
  // Counted from the successful fetch, the next visit opens the page after 1 + 110 + 1 = 112 s and
  // reuses the file. The one after it comes at 124 s and fetches again.
  RunFor(110s, SLOW_FRAME);
  Visit();
  EXPECT_EQ(app.http.Count("ranks.json"), 2);
  RunFor(10s, SLOW_FRAME);
  Visit();
  EXPECT_EQ(app.http.Count("ranks.json"), 3);
}

TEST_F(Stats, ThePrivacySwitchFollowsWhatTheServerAccepted) {
  Visit();
  ASSERT_TRUE(page.showStatsToggle);
  app.http.Fail("set_show_stats");
  page.OnValueChanged_ShowStats(false);
  RunFor(1s);
  EXPECT_EQ(app.Agree(), app.Text("Messages/cant_connect_please_check"));
  // After a failure the switch stays where the user put it; the next visit sets it back to what
  // the server last accepted.
  EXPECT_FALSE(page.showStatsToggle);
  Visit();
  EXPECT_TRUE(page.showStatsToggle);

  app.http.Forward("set_show_stats");
  page.OnValueChanged_ShowStats(false);
  RunFor(1s);
  EXPECT_EQ(app.Banner(), app.Text("Messages/show_stats_off"));
  // Starting afresh shows that the setting outlives the session, not just the page.
  Restart(app);
  EXPECT_FALSE(app.GetShell().account.show_stats);
}

TEST_F(Stats, ThePageDrawsEmptyAndFull) {
  // One hour past local midnight, so the date drawn is 3/7/21 in whatever time zone the test runs.
  app.GetShell().account.creation_time = QDate(2021, 3, 7).startOfDay().toSecsSinceEpoch() + 3600;
  TestWindow window(*this, app);
  for (const char* state : {"stats-empty", "stats-full"}) {
    Visit();
    for (const QSize size : {TestWindow::NARROW, TestWindow::WIDE}) {
      window.Resize(size);
      window.Screenshot(state);
    }
    // Takes effect for the second pass: the long rankings replace the empty ones once two minutes
    // have made the kept file stale.
    ServeLongRankings();
    RunFor(120s, SLOW_FRAME);
  }
  EXPECT_TRUE(window.Shows("3/7/21"));
  window.Click("Show more");
  // One click takes the list from 10 to 30 rows, so the thirtieth player is now on the page.
  EXPECT_TRUE(window.Shows("Player 30"));
  EXPECT_THAT(window.Warnings(), testing::IsEmpty());
}

/// A player who has just finished a puzzle, and so has figures beyond those of the start-up.
struct OwnFigures : testing::Test, World {
  int puzzle = server.AddPuzzle();
  PuzzlePlayer ann{*this, "Ann"};
};

TEST_F(OwnFigures, TheOwnCardShowsWhatThePlayerHasDoneSinceTheStart) {
  // With a 2 by 2 grid, the four placements below finish the puzzle.
  ann.Start(puzzle, {.size = {2, 2}});
  for (int column = 1; column <= 2; ++column) {
    for (int row = 1; row <= 2; ++row) ann.Place(column, row);
  }
  RunFor(10s);
  // Taken before the visit, so the later comparison shows that the figures came from their own
  // request and not from connecting again.
  const int connects = ann.app.http.Count("connect");
  ann.app.GoTo(PageId::Stats);
  RunFor(1s);
  EXPECT_EQ(ann.app.http.Count("get_figures"), 1);
  EXPECT_EQ(ann.app.http.Count("connect"), connects);

  const Account& account = ann.app.GetShell().account;
  EXPECT_EQ(account.num_puzzles_played, 1);
  EXPECT_EQ(account.num_puzzles_completed, 1);
  EXPECT_EQ(account.num_puzzles_completed_monthly, 1);
  EXPECT_GT(account.num_pieces_connected, 0);
  // The player is new, so everything connected so far falls within the current month and both
  // totals must agree.
  EXPECT_EQ(account.num_pieces_connected_monthly, account.num_pieces_connected);
}

}  // namespace
}  // namespace piecemeal
