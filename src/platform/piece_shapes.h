#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace piecemeal {

/// Which sides of a piece are straight, named after where it lies in the picture.
enum class PieceType : std::uint8_t { TL, T, TR, L, C, R, BL, B, BR };

/// Clockwise on screen.
enum class PieceSide : std::uint8_t { TOP, RIGHT, BOTTOM, LEFT };
inline constexpr std::array PIECE_SIDES = {PieceSide::TOP, PieceSide::RIGHT, PieceSide::BOTTOM,
                                           PieceSide::LEFT};

/// One of the 225 piece shapes. Column set c fits to the left of c + 1, row set r above r + 1, and
/// 1 follows 5.
struct PieceShape {
  static constexpr int SETS_PER_AXIS = 5;
  static constexpr int TYPES = 9;
  static constexpr int COUNT = SETS_PER_AXIS * SETS_PER_AXIS * TYPES;

  std::uint8_t rowSet = 1;
  std::uint8_t columnSet = 1;
  PieceType type = PieceType::C;

  /// From 0 to `COUNT` - 1.
  [[nodiscard]] int Index() const;
  [[nodiscard]] static PieceShape FromIndex(int _index);
  [[nodiscard]] bool IsStraight(PieceSide _side) const;

  bool operator==(const PieceShape&) const = default;
};

/// Points in a piece's cell: (0, 0) is its top-left corner and (1, 1) its bottom-right one.
using CellPath = std::vector<glm::vec2>;

/// No outline strays further than this from its cell.
inline constexpr float TAB_REACH = 0.30F;
/// A side is a few curves; this many straight steps to a curve look round at any zoom.
inline constexpr int FINEST_CURVE_STEPS = 8;

/// One side from corner to corner, clockwise. Neighbours take their common side from the same cut,
/// which is why they interlock exactly.
CellPath SidePath(PieceShape _shape, PieceSide _side, int _curveSteps);

/// The closed outline, clockwise from the top-left corner, which is not repeated at the end.
CellPath PieceOutline(PieceShape _shape, int _curveSteps);

/// Whether a point of the cell's plane is on the piece: true in its tabs, false in its blanks.
bool PieceContains(PieceShape _shape, glm::vec2 _cellPoint);

}  // namespace piecemeal
