/*
 * Feeds moves of another player into a table and checks what the pieces do in the frames that
 * follow. Receive hands a move to the replay, which glides the piece to the reported pose and
 * settles the reported outcome at the end. The glide advances only while RunFor or RunFrame lets
 * time pass. Reservations and their labels run on the same clock, so the durations within one test
 * add up.
 */
#include "table_fixture.h"

namespace piecemeal {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class ReplayTest : public TableTest {
 protected:
  static SentMove Move(const Piece& _piece, glm::vec2 _position, DropResult _result = {},
                       float _angle = 0) {
    return {_piece.name, {{_position, 0.08}, _angle, {}}, _result};
  }

  // The base class has built the table before these initialisers run, so both lookups find a
  // piece. The two are neighbours in row 2, with neighbour on the right of piece.
  Piece& piece = table.At(2, 2);
  Piece& neighbour = table.At(3, 2);
};

TEST_F(ReplayTest, AMoveGlidesToTheReportedPoseAndCannotBeCaughtOnTheWay) {
  table.Put(piece, {1.5, 0}, 350);
  table.reservations.ReservePiece(piece, "Ann");
  table.Receive(Move(piece, {-1.5, 0}, {}, 10));
  EXPECT_FALSE(piece.reserved);

  // After 0.3 s the glide is half done: x is midway between 1.5 and -1.5. The angle runs through
  // the plain numbers, so midway between 350 and 10 is 180 and not 0.
  table.RunFor(0.3);
  EXPECT_THAT(piece.position, IsAt({0, 0}, 0.01F));
  EXPECT_NEAR(piece.angle, 180, 1);
  EXPECT_FALSE(table.hand.AttemptActivatePiece(player.ScreenPointOf(piece)));

  table.RunFor(1);
  EXPECT_EQ(glm::vec2(piece.position), glm::vec2(-1.5, 0));
  EXPECT_NEAR(piece.position.z, TABLE_LEVEL, 1e-6);
  EXPECT_EQ(piece.angle, 10);
  EXPECT_THAT(table.TakeEvents(), ElementsAre("dropped 22C-1"));
}

TEST_F(ReplayTest, TheReportedOutcomeHoldsWhereverThePiecesLieHere) {
  const glm::vec2 place = table.grid.PiecePosition(piece.place);
  // The piece is sent exactly onto its own place, but no flag of the result is set, so it has to
  // stay loose. The sender's outcome decides, not the local position.
  table.Receive(Move(piece, place));
  table.RunFor(2);
  EXPECT_FALSE(piece.IsPlaced());

  table.Receive(Move(piece, place, {true, false, {.right = true}}));
  table.RunFor(2);
  EXPECT_FALSE(piece.IsPlaced());
  EXPECT_THAT(neighbour.position, IsAt(table.Beside(piece, neighbour)));
  EXPECT_THAT(table.TakeEvents(), Contains("connected 1 by 9"));

  // The reported position (3, 3) is overruled by the outcome. Three pieces end up placed: this
  // one, the right neighbour joined before, and the one below.
  table.Receive(Move(piece, {3, 3}, {true, true, {.right = true, .down = true}}));
  table.RunFor(2);
  EXPECT_EQ(table.grid.PiecesPlaced(), 3);
  EXPECT_EQ(table.At(2, 3).position, table.grid.PiecePosition({2, 3}));
  EXPECT_THAT(table.TakeEvents(), Contains("connected 2 by 9"));
}

TEST_F(ReplayTest, AShortGlideDoesNotOvertakeALongOneThatItConnectsWith) {
  Piece& mate = table.At(1, 2);
  table.Join({&mate, &piece});
  table.Put(mate, {-1.5, 0.1});

  // The flags are those of the dropped piece, so nothing would enforce the connection that its mate
  // made.
  table.Receive(Move(neighbour, {-1.9, 0}));
  // Columns run towards negative x and cells are 0.2 wide, so piece lies at -1.7 and neighbour
  // fits at -1.9. The mate travels only 0.1 while neighbour comes from x 2.6; joining too early
  // would leave a group of two.
  table.Receive(Move(mate, {-1.5, 0}, {true, false, {.right = true}}));
  table.RunFor(2);

  EXPECT_EQ(mate.group->size(), 3);
}

TEST_F(ReplayTest, OnlyAConnectingMoveTakesAGroupOutOfTheLocalHand) {
  table.Join({&piece, &neighbour});
  table.Put(piece, {0, 0});
  ASSERT_TRUE(player.PickUp(piece.name));
  table.Receive(Move(neighbour, {1, 1}));
  table.RunFor(1);
  EXPECT_THAT(piece.position, IsAt({0, 0}));

  table.Receive(
      Move(neighbour, table.grid.PiecePosition(neighbour.place), {true, true, {.left = true}}));
  // The connecting move has taken the group out of the hand, so neither this pointer movement nor
  // the drop may shift it or record a move.
  input.MovePointer({900, 500});
  table.RunFor(1);
  player.Drop();
  table.RunFor(1);

  EXPECT_EQ(piece.position, table.grid.PiecePosition(piece.place));
  EXPECT_THAT(table.moves, IsEmpty());
}

TEST_F(ReplayTest, ASelectionMovesByOneOffsetButForWhatIsHeldHere) {
  Piece& held = table.At(8, 8);
  table.Put(held, {0, 0});
  table.Join({&neighbour, &table.At(4, 2)});
  const glm::vec2 between = table.At(4, 2).position - piece.position;
  ASSERT_TRUE(player.PickUp(held.name));

  // The offset is (-2, 1) minus (2.3, -2.3), that is (-4.3, 3.3). Two members of one group are in
  // the list, and shifting the group once for each of them would change the distance to piece.
  table.replay.DuplicateMoveSelected({&piece, &neighbour, &table.At(4, 2), &held}, piece,
                                     Move(piece, {-2, 1}).drop);
  table.RunFor(2);

  EXPECT_THAT(piece.position, IsAt({-2, 1}));
  EXPECT_THAT(table.At(4, 2).position - piece.position, IsAt(between));
  EXPECT_THAT(held.position, IsAt({0, 0}));
}

TEST_F(ReplayTest, AbsurdNumbersLeaveThePieceOnTheTableAndFree) {
  for (const float absurd : {NAN, INFINITY, -3e38F, 3e38F}) {
    table.Receive({piece.name, {glm::vec3(absurd), absurd, glm::vec3(absurd)}, {}});
    table.RunFor(25);
    // This fails for NaN as well, because a comparison with NaN is false.
    EXPECT_THAT(piece.position, IsAt({0, 0}, 50)) << absurd;
    EXPECT_TRUE(std::isfinite(piece.angle));
    EXPECT_NEAR(piece.position.z, TABLE_LEVEL, 0.02);
    EXPECT_TRUE(Hand::CanTake(piece));
  }
}

TEST_F(ReplayTest, ReservedGroupsHoverAndExpireOnePerFrame) {
  table.Join({&piece, &neighbour});
  table.reservations.ReservePiece(piece, "Ann");
  table.reservations.ReservePiece(table.At(5, 5), "Bob");
  table.RunFor(9.9);
  table.reservations.ReservePiece(neighbour, "Eve");
  EXPECT_NEAR(neighbour.position.z, TABLE_LEVEL + 0.0384, 1e-5);

  table.app.puzzlePageShown = false;
  table.frameSeconds = 0.2;
  table.RunFrame();
  // Ann and Bob reserved at the same moment, so both are due in this frame at 10.1 s, but only one
  // reservation ends per frame. Eve's call at 9.9 s has not prolonged Ann's.
  EXPECT_FALSE(neighbour.reserved);
  EXPECT_TRUE(table.At(5, 5).reserved);
  EXPECT_EQ(scene.labels.size(), 2);
  table.RunFor(1);
  EXPECT_NEAR(table.At(5, 5).position.z, TABLE_LEVEL, 1e-5);
}

TEST_F(ReplayTest, ALabelFadesInLingersFadesOutAndResumes) {
  const auto alphaAfter = [&](double _seconds) {
    table.RunFor(_seconds);
    // The -1 makes the check fail unless there is exactly one label.
    return scene.labels.size() == 1 ? scene.labels[0].alpha : -1;
  };
  table.reservations.ReservePiece(piece, "Ann");
  EXPECT_NEAR(alphaAfter(0.1), 0.25, 1e-3);
  table.reservations.UnreservePiece(piece);
  EXPECT_NEAR(alphaAfter(0.7), 1, 1e-3);
  // The label has been released for 1.2 s. It stays full for 1 s and then loses 0.25 in each 0.1
  // s, which leaves 0.5.
  EXPECT_NEAR(alphaAfter(0.5), 0.5, 1e-3);

  table.reservations.ReservePiece(piece, "Bob");
  // The new reservation goes on from 0.5 and adds 0.25 instead of starting at 0.
  EXPECT_NEAR(alphaAfter(0.1), 0.75, 1e-3);
  EXPECT_EQ(scene.labels.at(0).text, "Bob");
  EXPECT_EQ(scene.labels.at(0).position, piece.position);
  table.reservations.UnreservePiece(piece);
  table.RunFor(1.7);
  EXPECT_THAT(scene.labels, IsEmpty());

  table.app.memberCount = 1;
  table.reservations.ReservePiece(piece, "Ann");
  table.RunFrame();
  EXPECT_THAT(scene.labels, IsEmpty());
}

}  // namespace
}  // namespace piecemeal
