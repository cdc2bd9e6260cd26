/*
 * Solves small puzzles with one or two players and follows what comes after: the stored result,
 * the timer, the panel and the message to the other table. The finish has a part that happens at
 * once and a part five seconds later, so the tests stop the clock on either side of that moment.
 * Several of them leave or start another puzzle in between, to see that nothing late reaches the
 * wrong table.
 */
#include "players.h"
#include "support/log_capture.h"

namespace piecemeal {
namespace {

using testing::IsEmpty;

struct SmallPuzzle : OnePlayer {
  // Asks the host for its current play each time instead of keeping a reference.
  FinishedPanel& Finished() const { return host.GetPlay().finishedPanel; }

  // Started while the fixture is built, after the base has made the host and the puzzle.
  InstanceRef instance = host.Start(puzzle, {.size = {2, 2}, .showBox = true});
};

// Uses the plain fixture, because SmallPuzzle would have started its puzzle before the log was
// being captured.
TEST_F(OnePlayer, TheLogFollowsAPuzzleFromItsStartToItsFinish) {
  const LogCapture log;
  host.Start(puzzle, {.size = {2, 2}});
  host.Mouse().Solve();
  RunFor(1s);
  const std::string text = log.Text();
  // The finished table is saved before the timer is reported stopped.
  const std::size_t lastSave = text.rfind("state_wrapper_json: ");
  const std::size_t stopped = text.find("PuzzleFinished() set timer_running to False");
  ASSERT_NE(stopped, std::string::npos) << text;
  EXPECT_LT(lastSave, stopped);
  std::size_t from = 0;
  for (const std::string& line :
       {fmt::format("puzzleInstanceInfo puzzle_id: {}, time_elapsed: 0", puzzle),
        std::string("puzzleInstance set to new puzzleInstanceInfo, with time_elapsed: 0")}) {
    // Each search begins at the last hit, so the lines must come in this order. A missing line
    // gives npos, the largest value, which fails the check below.
    from = text.find(line, from);
    EXPECT_LT(from, stopped) << line;
  }
}

TEST_F(SmallPuzzle, TheTimerRunsFromTheFirstPieceToTheLastAndSurvivesLeaving) {
  const PuzzleTimer& timer = host.GetPlay().timer;
  // Moving the box isn't placing a piece, so the timer still stands at 0:00 after ten seconds.
  host.Mouse().MoveTo("box", {0, 2});
  RunFor(10s, SLOW_FRAME);
  EXPECT_EQ(timer.Text(), "0:00");

  host.Place(1, 1);
  RunFor(65s, SLOW_FRAME);
  EXPECT_EQ(timer.Text(), "1:05");
  host.Leave();
  host.Resume(instance->id);
  // Opening the puzzle again doesn't start the timer; it stands at 1:05 until a piece is placed.
  RunFor(10s, SLOW_FRAME);
  EXPECT_EQ(timer.Text(), "1:05");

  host.Mouse().Solve();
  const double total = timer.ElapsedTime();
  RunFor(3s, SLOW_FRAME);
  EXPECT_GT(total, 65);
  EXPECT_EQ(timer.ElapsedTime(), total);

  // 7530 seconds are 125 · 60 + 30: the minutes run on past 60 and don't turn into hours.
  host.GetPlay().timer.Reset(7530);
  EXPECT_EQ(timer.Text(), "125:30");
}

TEST_F(SmallPuzzle, FinishingIsStoredAtOnceAndThePanelFollowsFiveSecondsLater) {
  host.Mouse().Solve();
  // 4.9 seconds and then 0.2 more lie on either side of the five, while the completion time must
  // be stored already.
  RunFor(4900ms);
  EXPECT_NE(Stored(instance->id).completion_time, PuzzleInstanceInfo::UNFINISHED);
  EXPECT_FALSE(Finished().Panel()->IsActive());
  RunFor(200ms);
  EXPECT_TRUE(Finished().Panel()->IsActive());
  EXPECT_THAT(host.app.link.Sent("puzzle_finished"), IsEmpty());

  // Without a name nothing is sent, and the count of requests stays at 0.
  Finished().OnClick_Send("", "", "", "Lovely", true);
  EXPECT_EQ(host.app.http.Count("puzzle_complete"), 0);
  Finished().OnClick_Send("Ann", "", "", "Tea & cake", true);
  RunFor(1s);
  EXPECT_EQ(host.app.http.LastValue("puzzle_complete", "comment"), "Tea & cake");
  EXPECT_EQ(host.app.http.LastValue("puzzle_complete", "title"), "TEST CARD");
  EXPECT_FALSE(Finished().Panel()->IsActive());
  EXPECT_TRUE(Finished().SubmitPanel()->IsActive());

  // When it is opened again there are the buttons, and no second celebration.
  host.Leave();
  host.Resume(instance->id);
  // Longer than the five-second delay, so a second celebration would have shown by now.
  RunFor(6s, SLOW_FRAME);
  EXPECT_TRUE(host.Table().Solved());
  EXPECT_TRUE(Finished().Buttons()->IsActive());
  EXPECT_FALSE(Finished().Panel()->IsActive() || Finished().SubmitPanel()->IsActive());
}

TEST_F(SmallPuzzle, NeitherTheFinishNorTheCleanUpReachesTheNextPuzzle) {
  host.Mouse().Solve();
  // Pressed within the five seconds, so both the delayed panel and the clean-up of the old table
  // are still to come when the next puzzle starts.
  Finished().OnClick_StartOver();
  ASSERT_NE(host.Start(puzzle), instance);
  RunFor(6s);
  EXPECT_FALSE(Finished().Panel()->IsActive() || Finished().Buttons()->IsActive());
  EXPECT_FALSE(host.Table().Image().isNull());

  host.Leave();
  // No puzzle follows this time, so the clean-up may run and take the picture away.
  RunFor(1s);
  EXPECT_TRUE(host.Table().Image().isNull());
}

TEST_F(TwoPlayers, AFinishCompletesATableThatMissedAMove) {
  // Put straight on the host's board, so the guest never hears of this piece and can't finish by
  // moves alone.
  host.Table().board.PlacePiece(host.At(2, 2));
  host.Mouse().Solve();
  // At four seconds the guest's table still lacks the piece; at six the host's finish has arrived
  // and fills it in.
  RunFor(4s);
  EXPECT_FALSE(guest.Table().Solved());
  RunFor(2s);
  EXPECT_TRUE(guest.Table().Solved());
}

TEST_F(TwoPlayers, EveryWayOutSavesTheTableAndFreesTheSeat) {
  Shell& shell = guest.app.GetShell();
  const std::function<void()> ways[] = {
      [&] { guest.Leave(); },
      [&] {
        guest.app.GoTo(PageId::Help);
        shell.navigator.NavigateHome();
      },
      [&] { guest.Start(puzzle, {.size = {2, 2}}); },
  };
  // Each way out begins with one more piece, so the stored count must be 1, 2 and then 3, which
  // shows that it was this exit that saved.
  for (int placed = 1; const auto& leave : ways) {
    guest.Place(placed, 1);
    leave();
    RunFor(1s);
    EXPECT_FALSE(guest.GetPlay().current.IsOpen(instance->id));
    // The last way leads straight to another table, where the screen must stay awake; after the
    // others it need not.
    EXPECT_EQ(guest.app.device.keptAwake, guest.IsAtTable());
    EXPECT_EQ(Stored(instance->id).num_pieces_placed, placed++);
    EXPECT_EQ(host.GetPlay().roster.Count(), 1);
    guest.Resume(instance->id);
  }
}

TEST_F(TwoPlayers, LeavingABreakoutGoesBackToItsWorkshop) {
  guest.app.GetShell().current.workshop = std::make_shared<WorkshopInfo>();
  guest.Leave();
  EXPECT_EQ(guest.app.CurrentPage(), PageId::Workshop);
  // A workshop keeps the device awake even though the guest no longer sits at a table.
  EXPECT_TRUE(guest.app.device.keptAwake);
}

}  // namespace
}  // namespace piecemeal
