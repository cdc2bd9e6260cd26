/*
 * Simulates the device sleeping through an open puzzle: the suspension flag is raised, then one
 * frame takes the whole time slept.
 */
#include <gtest/gtest.h>

#include "link/network.h"
#include "support/play/puzzle_player.h"

namespace piecemeal {

namespace {

struct Sleep : testing::Test, World {
  Sleep() { ann.Start(puzzle); }

  void SleepFor(Duration _duration) {
    ann.app.device.wasSuspended = true;
    RunFrame(_duration);
  }

  int puzzle = server.AddPuzzle();
  PuzzlePlayer ann{*this, "Ann"};
};

TEST_F(Sleep, APuzzleOutlastsANapButNotHalfAMinute) {
  SleepFor(29s);
  RunFor(1s);
  EXPECT_TRUE(ann.IsAtTable());
  SleepFor(31s);
  EXPECT_EQ(ann.app.CurrentPage(), PageId::Home);
}

TEST_F(Sleep, WakingWithoutALinkLeavesThePuzzleAtOnce) {
  // With the socket closed beforehand, two seconds asleep end the puzzle, though an intact link
  // outlasts 29.
  ann.app.GetShell().network.CloseSocket();
  SleepFor(2s);
  EXPECT_EQ(ann.app.CurrentPage(), PageId::Home);
}

}  // namespace

}  // namespace piecemeal
