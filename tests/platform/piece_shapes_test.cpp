/*
 * Checks the outlines of the pieces as geometry, without drawing them. Neighbours must share the
 * same cut point for point, a solved grid must cover each sampled point inside it once, and the
 * cuts must differ from one another and hold their neighbour. Shapes combine a row set, a column
 * set and a type, and neighbouring cells take successive sets.
 */
#include "platform/piece_shapes.h"

#include <set>

#include <gtest/gtest.h>

namespace piecemeal {
namespace {

// Sets count from 1 and wrap around: with five of them, 4 gives 5 and 5 gives 1.
std::uint8_t NextSet(int _set) {
  return static_cast<std::uint8_t>(_set % PieceShape::SETS_PER_AXIS + 1);
}

TEST(PieceShapes, EveryShapeSharesItsCutWithEveryNeighbourItCanHave) {
  int pairs = 0;
  for (int index = 0; index < PieceShape::COUNT; ++index) {
    const PieceShape shape = PieceShape::FromIndex(index);
    for (int type = 0; type < PieceShape::TYPES; ++type) {
      const struct {
        PieceSide own, theirs;
        PieceShape neighbour;
        glm::vec2 offset;
      } CONTACTS[] = {
          {PieceSide::RIGHT,
           PieceSide::LEFT,
           {shape.rowSet, NextSet(shape.columnSet), PieceType(type)},
           {1, 0}},
          {PieceSide::BOTTOM,
           PieceSide::TOP,
           {NextSet(shape.rowSet), shape.columnSet, PieceType(type)},
           {0, 1}},
      };
      for (const auto& [own, theirs, neighbour, offset] : CONTACTS) {
        if (shape.IsStraight(own) || neighbour.IsStraight(theirs)) continue;
        // The neighbour's path runs the opposite way and in its own cell's coordinates, so it is
        // reversed and shifted by one cell. The comparison is exact, with no tolerance for
        // rounding.
        CellPath other = SidePath(neighbour, theirs, 2);
        std::ranges::reverse(other);
        for (glm::vec2& point : other) point += offset;
        ASSERT_TRUE(SidePath(shape, own, 2) == other) << index << " and " << neighbour.Index();
        ++pairs;
      }
    }
  }
  // Shows that the skipping above left enough to compare: 25 pairs of sets, 6 types with a cut on
  // either side of the contact, and 2 directions.
  EXPECT_EQ(pairs, 25 * 6 * 6 * 2);
}

TEST(PieceShapes, ASolvedPictureIsCoveredExactlyOnceAndNothingSticksOut) {
  // Seven sets each way wrap around from the fifth to the first.
  constexpr int SIDE = 7;
  // First, middle or last along an axis. Row and column together give the type, so the last cell
  // of all has 2 * 3 + 2 = 8.
  const auto place = [](int _cell) { return _cell == 0 ? 0 : _cell == SIDE - 1 ? 2 : 1; };
  for (float y = -0.21F; y < SIDE + 0.3F; y += 0.173F) {
    for (float x = -0.22F; x < SIDE + 0.3F; x += 0.173F) {
      int pieces = 0;
      for (int row = 0; row < SIDE; ++row) {
        for (int column = 0; column < SIDE; ++column) {
          const PieceShape shape{NextSet(row), NextSet(column),
                                 PieceType(place(row) * 3 + place(column))};
          pieces += PieceContains(shape, glm::vec2(x, y) - glm::vec2(column, row)) ? 1 : 0;
        }
      }
      ASSERT_EQ(pieces, x > 0 && x < SIDE && y > 0 && y < SIDE ? 1 : 0) << x << ", " << y;
    }
  }
}

TEST(PieceShapes, EveryCutIsDifferentAndHasAHeadThatLocksWithinReach) {
  std::set<float> heights;
  // Steps over whole groups of types, so that only the sets change.
  for (int index = int(PieceType::C); index < PieceShape::COUNT; index += PieceShape::TYPES) {
    for (const PieceSide side : {PieceSide::TOP, PieceSide::LEFT}) {
      const CellPath path = SidePath(PieceShape::FromIndex(index), side, FINEST_CURVE_STEPS);
      const glm::vec2 along = path.back() - path.front();
      float height = 0;
      float undercut = 0;
      for (std::size_t i = 1; i < path.size(); ++i) {
        height = std::max(height, std::abs(side == PieceSide::TOP ? path[i].y : path[i].x));
        // Adds up only the steps that run backwards along the side, which a head wider than its
        // neck must have.
        undercut += std::max(0.0F, -glm::dot(path[i] - path[i - 1], along));
      }
      EXPECT_LT(height, TAB_REACH);
      EXPECT_GT(undercut, 0.06F) << index;
      heights.insert(height);
    }
  }
  // The set drops equal heights, so 25 shapes with 2 sides each give 50 only if no two match.
  EXPECT_EQ(heights.size(), 50U);
}

}  // namespace
}  // namespace piecemeal
