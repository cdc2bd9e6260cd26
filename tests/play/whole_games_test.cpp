/*
 * Plays whole games at a Party and sets the limits: two frames of delay, no disagreement between
 * tables, and no unfinished table.
 */
#include <gtest/gtest.h>

#include "support/play/party.h"

namespace piecemeal {
namespace {

TEST(FourPlayers, ADropStartsToShowOnAnotherTableWithinTwoFrames) {
  EXPECT_LE(Party().DropToReplayFrames(), 2);
}

TEST(FourPlayers, TablesAgreeWhenTheyTakeTurns) {
  EXPECT_EQ(Party().PlayInTurns(6, {8, 6}, 80), 0);
}

TEST(FourPlayers, EveryTableIsFinishedWhenTheyAllPlayAtOnce) {
  EXPECT_EQ(Party().Race(2, {6, 5}).unfinishedTables, 0);
}

}  // namespace
}  // namespace piecemeal
