/*
 * Lets pieces fall, slide and pile up, and checks the heights and spots where they come to rest.
 * DropFromAbove releases a piece with snapping off, so neighbours do not connect and only the
 * motion is tested. Heights are read as layers, in thicknesses of a piece above the table or the
 * board.
 */
#include "table_fixture.h"

namespace piecemeal {
namespace {

class PhysicsTest : public TableTest {
 protected:
  /// How many pieces' thicknesses it lies above a surface.
  float Layer(const Piece& _piece, float _surface = TABLE_LEVEL) const {
    return (_piece.position.z - _surface) / table.grid.PieceThickness();
  }

  void DropFromAbove(Piece& _piece, glm::vec2 _position, glm::vec3 _velocity = {}) {
    _piece.position = {_position, 0.1F};
    // The rest of the group has to follow before the drop, or it would start from its old
    // position.
    PositionConnectedPiecesRelativeToPiece(table.grid, _piece);
    table.connector.DropPiece(_piece, _velocity, Snapping::NONE, NO_USER);
    table.RunFor(2);
  }

  Piece& first = table.At(1, 1);
  Piece& second = table.At(5, 5);
  Piece& third = table.At(8, 3);
};

TEST_F(PhysicsTest, PiecesStackAndFallWhenTheirSupportIsTaken) {
  // Each piece overlaps only the one before it, which makes a staircase of three layers.
  DropFromAbove(first, {-1.5, 0});
  DropFromAbove(second, {-1.6, 0});
  DropFromAbove(third, {-1.75, 0});
  EXPECT_NEAR(Layer(first), 0, 1e-3);
  EXPECT_NEAR(Layer(second), 1, 1e-3);
  EXPECT_NEAR(Layer(third), 2, 1e-3);

  DropFromAbove(first, {0, 0});

  // The first piece now lies on the board in the middle, so its height is measured from there.
  EXPECT_NEAR(Layer(first, PLACED_LEVEL), 0, 1e-3);
  EXPECT_NEAR(Layer(second), 0, 1e-3);
  EXPECT_NEAR(Layer(third), 1, 1e-3);
  EXPECT_EQ(glm::vec2(third.position), glm::vec2(-1.75, 0));
}

TEST_F(PhysicsTest, AThrowEndsAtTheSameSpotWhateverIsInItsWayAndShovesNothing) {
  DropFromAbove(first, {-1.5, 0}, {4, 0, 0});
  const glm::vec3 unhindered = first.position;
  // A throw slides a third of its speed: 4 / 3 takes it from -1.5 to about -0.17.
  EXPECT_THAT(unhindered, IsAt({-1.5 + 4.0 / 3, 0}, 0.02F));

  // One piece lies in the path and another on the final spot.
  table.Put(second, {-0.6, 0.05}, 30);
  table.Put(third, unhindered);
  const glm::vec3 bystander = second.position;
  // Repeats the throw with a different frame length, which must not change where it ends.
  table.frameSeconds = 1.0 / 17;
  DropFromAbove(first, {-1.5, 0}, {4, 0, 0});

  EXPECT_THAT(first.position, IsAt(unhindered));
  EXPECT_NEAR(Layer(first, PLACED_LEVEL), 1, 1e-3);
  EXPECT_EQ(second.position, bystander);
}

TEST_F(PhysicsTest, AThrownGroupKeepsItsShapeAndLiesOnlyOnWhatIsUnderItsPieces) {
  // An L of five pieces that leaves the cell at column 2, row 2 free.
  const PieceList corner{&first, &table.At(2, 1), &table.At(3, 1), &table.At(1, 2),
                         &table.At(1, 3)};
  table.Join(corner);
  DropFromAbove(first, {-2, 1}, {0, -3, 0});
  for (const Piece* member : corner)
    EXPECT_THAT(member->position, IsAt(table.Beside(first, *member)));

  const glm::vec2 rest = first.position;
  // Fills that hollow with a loose piece. The group then lies flat around it, since only what is
  // under its pieces can hold it up.
  table.Put(second, table.Beside(first, table.At(2, 2)));
  DropFromAbove(first, rest);
  EXPECT_NEAR(Layer(first), 0, 1e-3);
  EXPECT_NEAR(Layer(second), 0, 1e-3);

  DropFromAbove(first, rest - glm::vec2(0.1, 0));
  // Shifted by 0.1, the group overlaps the loose piece, and all its members rise together by one
  // layer.
  for (const Piece* member : corner) EXPECT_NEAR(Layer(*member), 1, 1e-3);
}

TEST_F(PhysicsTest, APlacedPieceNeverBuriesALooseOne) {
  // The loose piece lies on the cell first, so the placed one has to get beneath it and lift it by
  // a layer.
  DropFromAbove(second, table.grid.PiecePosition(first.place));
  table.board.PlacePieceAndConnected(first);
  table.RunFor(1);

  EXPECT_EQ(first.position, table.grid.PiecePosition(first.place));
  EXPECT_NEAR(Layer(second, PLACED_LEVEL), 1, 1e-3);
}

TEST(Physics, AHeapOfPiecesThrownTogetherComesToRestWithoutInterpenetrating) {
  RecordingTable table;
  table.Build({40, 25});
  const PieceList heap(table.grid.Pieces().begin(), table.grid.Pieces().begin() + 150);
  for (Piece* piece : heap) {
    piece->position = {glm::vec2(piece->position) / 12.0F, 0.06F};
    // All 150 are released before the first frame runs, so they fall and slide into one another at
    // once.
    table.connector.DropPiece(*piece, {0.5, 0, 0}, Snapping::NONE, NO_USER);
  }
  table.RunFor(2);
  const std::vector<ScenePiece> settled = table.app.scene.pieces;
  table.RunFor(2);

  EXPECT_EQ(table.app.scene.pieces, settled);
  for (const Piece* piece : heap) {
    for (const Piece* other : heap) {
      const glm::vec3 apart = table.grid.Centre(*piece) - table.grid.Centre(*other);
      // Pairs whose centres are more than 0.9 of a cell apart may lie side by side. Closer ones
      // overlap and must differ in height by almost a full thickness.
      if (piece == other || glm::length(glm::vec2(apart)) > 0.9 * table.grid.CellSize().x) continue;
      ASSERT_GT(std::abs(apart.z), 0.99 * table.grid.PieceThickness())
          << piece->name << " and " << other->name;
    }
  }
}

}  // namespace
}  // namespace piecemeal
