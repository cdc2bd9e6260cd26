/*
 * Drops pieces near their neighbours or their own places and checks what connects, what is placed
 * and what is reported. A test typically puts pieces down with small errors, calls DropHere, and
 * then compares the returned DropResult, the recorded events and the final positions. Placing
 * takes effect in the count at once but is animated, so tests run the table on before they expect
 * exact positions.
 */
#include "table_fixture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ConnectionTest = TableTest;

TEST_F(ConnectionTest, APieceIsInPlaceWithinTheDistanceAndAngle) {
  Piece& piece = table.At(3, 2);
  // The limits are bracketed from both sides: a distance between 0.039 and 0.041, and a turn
  // between 20 and 26 degrees either way, with 340 standing for 20 degrees the other way.
  for (const auto& [distance, angle, inPlace] :
       std::initializer_list<std::tuple<float, float, bool>>{{0.039F, 20, true},
                                                             {0.039F, 340, true},
                                                             {0.041F, 0, false},
                                                             {0, 26, false},
                                                             {0, 334, false}}) {
    // The height of 1 shows that only the distance across the table counts.
    piece.position = table.grid.PiecePosition(piece.place) + glm::vec3(0, distance, 1);
    piece.angle = angle;
    EXPECT_EQ(table.connector.PieceInPlace(piece), inPlace) << distance << " away at " << angle;
  }
}

TEST_F(ConnectionTest, APieceBetweenTwoNeighboursAlignsToTheLeftOneAndPullsInTheOther) {
  Piece& left = table.At(2, 2);
  Piece& middle = table.At(3, 2);
  Piece& right = table.At(4, 2);
  table.Join({&right, &table.At(4, 3)});
  // The angles 359, 1 and 3 straddle zero, so differences have to be taken around the circle: 359
  // and 1 are 2 degrees apart, not 358.
  table.Put(left, {-1.5, 0}, 359);
  table.Put(middle, table.Beside(left, middle) + glm::vec2(0.02, 0), 1);
  table.Put(right, table.Beside(middle, right) + glm::vec2(0, 0.02), 3);

  EXPECT_EQ(table.DropHere(middle), (DropResult{true, false, {.right = true, .left = true}}));

  // The number of connected pieces is the size of the group without one: four pieces give 3.
  EXPECT_THAT(table.TakeEvents(), ElementsAre("snapped 23C-1", "connected 3 by 7"));
  EXPECT_THAT(Names(*left.group), ElementsAre("23C-1", "22C-1", "24C-1", "34C-1"));
  EXPECT_THAT(left.position, IsAt({-1.5, 0}));
  for (const Piece* member : *left.group) {
    // The left piece has not moved, so it is the reference for the others, including the one that
    // came along with the right neighbour.
    EXPECT_THAT(member->position, IsAt(table.Beside(left, *member)));
    EXPECT_EQ(member->angle, 359);
  }
}

TEST_F(ConnectionTest, AGroupSnapsThroughAnyMember) {
  table.Join({&table.At(1, 1), &table.At(2, 1)});
  table.Put(table.At(1, 1), {-1.5, 0}, 90);
  // This is the neighbour below the second member, not one beside the piece that is dropped.
  table.Put(table.At(2, 2), table.Beside(table.At(1, 1), table.At(2, 2)), 90);

  // The result lists only the dropped piece's own links, here the old one to its right. The new
  // link shows in the event, which names the member that snapped.
  EXPECT_EQ(table.DropHere(table.At(1, 1)), (DropResult{true, false, {.right = true}}));
  EXPECT_THAT(table.TakeEvents(), ElementsAre("snapped 12T-1", "connected 2 by 7"));
}

TEST_F(ConnectionTest, APieceStaysLooseBesideATurnedOrPlacedNeighbour) {
  Piece& piece = table.At(2, 2);
  table.Put(table.At(1, 2), {-1.5, 0}, 26);
  table.Put(piece, table.Beside(table.At(1, 2), piece));
  EXPECT_EQ(table.DropHere(piece), DropResult());

  // A neighbour that is still settling can be anywhere near its place.
  table.board.PlacePiece(table.At(1, 2));
  table.Put(piece, table.Beside(table.At(1, 2), piece) + glm::vec2(0, 0.05));
  // Shifts the neighbour by the same 0.05 as the piece, so the two fit together and only the
  // neighbour's being placed keeps them apart.
  table.At(1, 2).position.y += 0.05F;
  EXPECT_EQ(table.DropHere(piece), DropResult());
  EXPECT_THAT(table.TakeEvents(), ElementsAre("dropped 22C-1", "dropped 22C-1"));
}

TEST_F(ConnectionTest, TheSceneTellsALoosePieceOnTheMatFromAPlacedOne) {
  Piece& placed = table.At(1, 1);
  Piece& loose = table.At(3, 2);
  table.board.PlacePiece(placed);
  // On another piece's cell, where it lies as flat as the placed ones.
  table.Put(loose, table.grid.PiecePosition(table.At(4, 2).place));
  table.DropHere(loose);
  table.RunFor(1);
  // Scene pieces are found by their column and row in the puzzle, not by where they lie.
  const auto shown = [&](const Piece& _piece) {
    return *std::ranges::find_if(table.app.scene.pieces, [&](const ScenePiece& _shown) {
      return glm::ivec2(_shown.column, _shown.row) == _piece.place;
    });
  };
  EXPECT_FALSE(loose.IsPlaced());
  EXPECT_FALSE(shown(loose).placed);
  EXPECT_EQ(shown(loose).position, loose.position);
  EXPECT_TRUE(shown(placed).placed);
}

TEST_F(ConnectionTest, AGroupDroppedInPlaceTurnsUprightAboveTheBoardAndSettles) {
  Piece& piece = table.At(1, 1);
  table.Join({&piece, &table.At(2, 1), &table.At(3, 1)});
  table.Put(piece, table.grid.PiecePosition(piece.place), 340);

  EXPECT_EQ(table.DropHere(piece), (DropResult{true, true, {.right = true}}));
  // The count rises at the drop, before the turning and settling have been shown.
  EXPECT_EQ(table.grid.PiecesPlaced(), 3);
  table.RunFor(0.125);
  // Halfway from 340 to 360 after 0.125 seconds. The placed event is not out yet and follows only
  // once the piece is upright.
  EXPECT_NEAR(table.At(3, 1).angle, 350, 0.1);
  EXPECT_THAT(table.TakeEvents(), ElementsAre("connected 2 by 7"));

  table.RunFor(0.15);
  EXPECT_THAT(table.TakeEvents(), ElementsAre("placed 11TL-1"));
  // At 0.275 seconds the piece is still on its way down to the board.
  EXPECT_NEAR(piece.position.z, PLACED_LEVEL + 0.0192, 0.002);
  table.RunFor(0.2);
  EXPECT_EQ(table.At(3, 1).position, table.grid.PiecePosition({3, 1}));
}

TEST_F(ConnectionTest, EnforcedConnectionsFetchLooseNeighboursAndFollowPlacedOnes) {
  Piece& piece = table.At(1, 2);
  table.Join({&table.At(2, 2), &table.At(3, 2)});
  table.Put(piece, {-1.5, 0}, 45);

  // Column 1 has nothing on its left, so that flag is ignored. The named piece stays where it is
  // and the loose group comes to it, turned to its 45 degrees.
  table.connector.EnforceAdjacentConnections(piece, {.right = true, .left = true}, 5);
  EXPECT_THAT(piece.position, IsAt({-1.5, 0}));
  EXPECT_THAT(table.At(3, 2).position, IsAt(table.Beside(piece, table.At(3, 2))));
  EXPECT_THAT(table.TakeEvents(), ElementsAre("snapped 21L-1", "connected 2 by 5"));

  // Asking again for links that exist must neither move nor report anything.
  table.connector.EnforceAdjacentConnections(piece, {.right = true, .left = true}, 5);
  EXPECT_THAT(table.TakeEvents(), IsEmpty());

  table.board.PlacePiece(table.At(1, 1));
  table.connector.EnforceAdjacentConnections(piece, {.up = true, .down = true}, 5);
  table.RunFor(1);
  // The upper neighbour is placed, so the whole group goes to the board: the three in the row, the
  // upper one and the lower one fetched just now.
  EXPECT_EQ(table.grid.PiecesPlaced(), 5);
  EXPECT_EQ(table.At(1, 3).position, table.grid.PiecePosition({1, 3}));
}

TEST_F(ConnectionTest, CompletingThePuzzlePlacesEvenHeldPiecesAndReportsOnce) {
  ASSERT_TRUE(player.PickUp("11TL-1"));
  table.reservations.ReservePiece(table.At(2, 2), "Ann");
  table.score.SetPuzzleMoves(12);
  // The report cuts the fraction off: 61.9 seconds become 61.
  table.score.SetElapsedTime(61.9F);
  table.TakeEvents();

  table.board.CompletePuzzle();
  table.board.CompletePuzzle();
  EXPECT_THAT(table.TakeEvents(), ElementsAre("solved in 12 moves, 61 s"));
  // The pointer still has its button down from picking up, and letting go now must not count as a
  // move.
  input.MovePointer({600, 300});
  player.Drop();
  table.RunFor(11);

  EXPECT_THAT(table.moves, IsEmpty());
  EXPECT_FALSE(table.At(2, 2).reserved);
  for (const Piece* piece : table.grid.Pieces())
    ASSERT_EQ(piece->position, table.grid.PiecePosition(piece->place));
}

}  // namespace
}  // namespace piecemeal
