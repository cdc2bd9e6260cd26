/*
 * Picks up, drags, turns, throws and drops pieces as a player would, and checks where they end and
 * what is reported. The piece under test starts in the middle of the board and away from its own
 * place. Most tests go through the player helper, which works the pointer, and then read the hand
 * events, the recorded moves or the position. A selection and the box follow rules of their own,
 * which are tested here too.
 */
#include "table_fixture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class HandTest : public TableTest {
 protected:
  // The references declared below are already bound when this body runs, so it can use the piece.
  HandTest() { table.Put(piece, {0, 0}); }

  void Tap(Key _key) {
    // Pressed and released before a frame runs, so even such a short tap must be noticed.
    input.SetKey(_key, true);
    input.SetKey(_key, false);
    table.RunFor(0.05);
  }

  Piece& piece = table.At(2, 2);
  Piece& other = table.At(6, 6);
};

TEST_F(HandTest, TakesTheTopmostPieceThatIsFree) {
  // Put down second, so it lies on top of the first.
  table.Put(other, {0, 0});
  const glm::vec2 point = player.ScreenPointOf(piece);
  const auto take = [&] {
    table.hand.DeactivateActivePiece();
    table.hand.AttemptActivatePiece(point);
    return table.GetActivePiece();
  };
  EXPECT_EQ(take(), &other);

  table.hand.DeactivateActivePiece();
  table.reservations.ReservePiece(other, "Ann");
  // Looking up a piece still finds the reserved one, while taking passes over it to the free piece
  // beneath.
  EXPECT_EQ(table.hand.GetPieceAtPosition(point), &other);
  EXPECT_EQ(take(), &piece);

  table.board.PlacePiece(piece);
  EXPECT_FALSE(table.hand.AttemptActivatePiece(player.ScreenPointOf(piece)));
}

TEST_F(HandTest, LiftsAGroupAndReportsProgressWhenItIsPlaced) {
  table.Join({&table.At(3, 2), &piece});
  table.Put(piece, {-1.5, 0});
  ASSERT_TRUE(player.PickUp(piece.name));
  EXPECT_NEAR(table.At(3, 2).position.z, TABLE_LEVEL + 0.0384, 1e-5);

  player.DragTo(table.grid.PiecePosition(piece.place));
  player.Drop();

  EXPECT_THAT(table.handEvents,
              ElementsAre("take main 22C-1", "take 23C-1", "leave main 22C-1", "leave 23C-1"));
  // Two of 80 pieces are 2.5 percent. The whole group counts as a single move.
  EXPECT_THAT(table.TakeEvents(),
              testing::IsSupersetOf({"connected 1 by 7", "progress 0 to 2.5 with 2"}));
  EXPECT_EQ(table.score.GetPuzzleMoves(), 1);
}

TEST_F(HandTest, AThrowIsTheSpeedOfTheLastThreeFramesUpToALimit) {
  // A speed of 2 passes unchanged, while 9 is cut to 6.
  for (const auto& [speed, thrown] : {std::pair(2.0F, 2.0F), {9.0F, 6.0F}}) {
    table.Put(piece, {0, 0});
    ASSERT_TRUE(player.PickUp(piece.name));
    player.Throw({-speed, 0});
    EXPECT_THAT(table.moves.back().drop.dropVelocity, IsAt({-thrown, 0}, 0.01F));
    table.RunFor(2);
    EXPECT_LT(piece.position.x, table.moves.back().drop.position.x - 0.3);
  }
}

// Within 5 degrees of a right angle a piece counts as standing at it. So 84 goes to 90, but 85
// goes on to 180, and 356 counts as a full turn and goes to 90.
TEST_F(HandTest, AClickTurnsAPieceAboutItsPivotToTheNextRightAngle) {
  for (const auto& [from, to] :
       {std::pair(0.0F, 90.0F), {84, 90}, {85, 180}, {356, 90}, {270, 0}}) {
    table.Put(piece, {0, 0}, from);
    const glm::vec3 pivot = table.grid.Pivot(piece);
    player.Click(piece.name);
    EXPECT_EQ(piece.angle, to) << "from " << from;
    // The position may change with the turn, but the pivot has to stay put.
    EXPECT_THAT(table.grid.Pivot(piece), IsAt(pivot));
  }
}

TEST_F(HandTest, KeysTurnTheHeldPieceUnlessRotationIsOff) {
  table.Put(piece, {0, 0}, 93);
  ASSERT_TRUE(player.PickUp(piece.name));
  Tap(Key::Q);
  EXPECT_EQ(piece.angle, 0);
  Tap(Key::Z);
  EXPECT_EQ(piece.angle, 355);
  Tap(Key::E);
  Tap(Key::X);
  player.Drop();
  // The steps are 93 to 0, to 355, then a quarter turn to 90, where 355 counts as upright, and 5
  // more to 95.
  EXPECT_EQ(piece.angle, 95);

  table.grid.rotatePieces = false;
  ASSERT_TRUE(player.PickUp(piece.name));
  Tap(Key::E);
  player.Drop();
  player.Click(piece.name);
  // With rotation off, neither the key nor the click turns the piece, and its earlier 95 degrees
  // are gone.
  EXPECT_EQ(piece.angle, 0);
}

TEST_F(HandTest, ASelectionMovesTogetherAndNeverConnects) {
  table.selection.SelectPieceAndConnected(other, false);
  table.selection.SelectPieceAndConnected(piece, false);
  const glm::vec2 between = other.position - piece.position;

  // Drops the piece exactly on its own place, where it would be placed if it were moved alone.
  player.MoveTo(piece.name, table.grid.PiecePosition(piece.place));

  EXPECT_THAT(other.position - piece.position, IsAt(between));
  EXPECT_FALSE(piece.IsPlaced());
  EXPECT_EQ(table.moves.back().result, DropResult());

  table.selection.SelectPieceAndConnected(other, false);
  // Picking up a piece outside the selection ends the selection.
  ASSERT_TRUE(player.PickUp("11TL-1"));
  EXPECT_EQ(table.selection.Count(), 0);
}

TEST_F(HandTest, TheBoxIsDraggedWithoutCountingAndPiecesClimbOntoIt) {
  table.ShowBox({0.8, 0.5, 0.125});
  table.RunFor(1);
  player.MoveTo("box", {-0.6, 0});
  table.RunFor(1);
  EXPECT_THAT(scene.box->position, IsAt({-0.6, 0}));
  EXPECT_EQ(table.score.GetPuzzleMoves(), 0);

  const float lid = scene.box->position.z + SceneBox::SIZE.z * scene.box->scale;
  ASSERT_TRUE(player.PickUp(piece.name));
  player.DragTo({-0.5, 0});
  table.RunFor(1);
  // While held, the piece hovers between 0 and 0.01 above the lid, and once dropped it rests on
  // it.
  EXPECT_NEAR(piece.position.z, lid + 0.005, 0.005);
  player.Drop();
  table.RunFor(1);
  EXPECT_NEAR(piece.position.z, lid, 1e-5);
}

TEST_F(HandTest, APieceIsCarriedOverAHeapThatIsHigherThanItsLift) {
  // Each piece lands on the one before, so column 10 ends on top of a heap of six.
  for (int column = 5; column <= 10; ++column) table.Put(table.At(column, 8), {-1, 0});
  ASSERT_TRUE(player.PickUp(piece.name));
  const float lifted = piece.position.z;
  player.DragTo({-0.5, 0});
  EXPECT_EQ(piece.position.z, lifted);

  player.DragTo({-0.9, 0});
  // Over the heap the piece rises to one thickness above the top piece, as if it were lying there.
  EXPECT_NEAR(piece.position.z, table.At(10, 8).position.z + table.grid.PieceThickness(), 1e-5);
  EXPECT_GT(piece.position.z, lifted);
}

TEST_F(HandTest, DraggingNearAnEdgePansTheView) {
  ASSERT_TRUE(player.PickUp(piece.name));
  input.MovePointer({129, 360});
  table.RunFor(0.5);
  EXPECT_THAT(scene.camera.position, IsAt({0, 0}));

  input.MovePointer({64, 360});
  table.RunFor(1);
  // The view moves 0.77 in the one second, at half speed, because the pointer is only partly into
  // the edge zone. At 129 pixels it was still outside.
  EXPECT_THAT(scene.camera.position, IsAt({0.7 * 0.5 * 2.2, 0}, 0.01F));
}

TEST_F(HandTest, TheChordsLinkAndPlaceWithoutTellingAnyone) {
  ASSERT_TRUE(player.PickUp(piece.name));
  for (const Key key : {Key::RightControl, Key::RightShift, Key::U}) input.SetKey(key, true);
  player.Drop();
  // The piece and its four neighbours are linked, and it is still held although the button was let
  // go.
  EXPECT_EQ(piece.group->size(), 5);
  EXPECT_EQ(table.GetActivePiece(), &piece);

  input.SetKey(Key::I, true);
  table.RunFrame();
  EXPECT_EQ(table.grid.PiecesPlaced(), 5);
  EXPECT_EQ(table.GetActivePiece(), nullptr);
  EXPECT_THAT(table.moves, IsEmpty());
}

}  // namespace
}  // namespace piecemeal
