/*
 * Picks loose pieces by edge, colour or section and hands them to `Sends` with a seat each, in
 * rings around the marker. `LoosePieces` filters, and `SortPiecesToPosition` orders the result and
 * deals out the seats one by one. The order thus decides both where a piece ends and when it sets
 * off. Group moves skip the seats and shift whole groups by one offset.
 */
#include "engine/sorter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include <glm/common.hpp>

#include "engine/geometry.h"

namespace piecemeal {
namespace {

/// These two are divided by the longest side of the grid.
constexpr float SORT_SPACING = 3;
constexpr float SORT_LIFT_DISTANCE = 1.6F;
constexpr float SORT_DELAY = 0.05F;
/// Pieces closer than this across the table count as level. An earlier sort leaves many exactly
/// level, and the last digits of their positions, which differ between tables, must not order them.
constexpr float ORDER_STEP = 0.0013F;

constexpr int SECTIONS_PER_SIDE = 3;
constexpr glm::ivec2 MIDDLE_SECTION(1, 1);
/// From the rim of the middle heap to the centres of the others, and the angle between those.
constexpr float HEAP_DISTANCE = 1.2F;
constexpr float HEAP_ANGLE = 45;

constexpr float GROUP_MOVE_SPEED = 2.5F;
constexpr float GROUP_MOVE_DELAY = 0.025F;

// A ring has room for its circumference in units of the spacing, which keeps neighbours about one
// spacing apart. Rings 0 to 3 hold 1, 6, 12 and 18 pieces; the maximum gives the centre its one
// seat.
int RingCapacity(int _ring) { return std::max(1, static_cast<int>(2 * std::numbers::pi * _ring)); }

}  // namespace

void Sorter::SortEdgesToMarker(const std::optional<PieceList>& _pieces) {
  if (const std::optional<glm::vec3> centre = marker.Position()) {
    SortPiecesToPosition(
        LoosePieces(_pieces, [](const Piece& _piece) { return _piece.shape.type != PieceType::C; }),
        *centre);
  }
}

void Sorter::SortColorToMarker(const std::optional<PieceList>& _pieces, glm::vec3 _color) {
  if (const std::optional<glm::vec3> centre = marker.Position()) {
    SortPiecesToPosition(
        LoosePieces(_pieces, [&](const Piece& _piece) { return colors.Shows(_piece, _color); }),
        *centre);
  }
}

void Sorter::SortSectionsToMarker(const std::optional<PieceList>& _pieces) {
  const std::optional<glm::vec3> centre = marker.Position();
  if (!centre) return;
  // The middle heap is laid first because its size sets how far out the others go. The eight
  // others, 45 degrees apart, close the circle.
  const float radius =
      SortPiecesToPosition(CompileSectionPieceList(_pieces, MIDDLE_SECTION), *centre) +
      HEAP_DISTANCE;
  float angle = 0;
  for (int column = 0; column < SECTIONS_PER_SIDE; ++column) {
    for (int row = 0; row < SECTIONS_PER_SIDE; ++row) {
      if (glm::ivec2(column, row) == MIDDLE_SECTION) continue;
      SortPiecesToPosition(CompileSectionPieceList(_pieces, {column, row}),
                           *centre + Rotation(angle) * glm::vec2(0, radius));
      angle += HEAP_ANGLE;
    }
  }
}

float Sorter::SortPiecesToPosition(PieceList _pieces, glm::vec3 _centerPosition) {
  // Pieces with greater x come first: 0.0026 rounds to step -2 and 0.0013 to step -1. The place
  // breaks ties, since this sort does not keep the order of equal elements.
  std::ranges::sort(_pieces, {}, [](const Piece* _piece) {
    return std::tuple(std::round(-FiniteOr(_piece->position.x, 0) / ORDER_STEP), _piece->place.y,
                      _piece->place.x);
  });
  const float spacing = SORT_SPACING / grid.LongestSide();
  int ring = 0;
  int seat = 0;
  int sent = 0;
  for (Piece* piece : _pieces) {
    const Rotation around(FULL_TURN * static_cast<float>(seat) /
                          static_cast<float>(RingCapacity(ring)));
    const glm::vec3 target =
        _centerPosition + around * glm::vec2(0, spacing * static_cast<float>(ring));
    // The offset holds just the lift, as the seat supplies x and y when the piece sets off. The
    // delays run 0, 0.05, 0.1 and so on.
    sends.SendPiece({.piece = piece,
                     .offset = {0, 0, SORT_LIFT_DISTANCE / grid.LongestSide()},
                     .seat = target,
                     .delay = SORT_DELAY * static_cast<float>(sent++)});
    if (++seat == RingCapacity(ring)) {
      seat = 0;
      ++ring;
    }
  }
  score.IncrementPuzzleMoves();
  // An empty list returns one spacing. Eight pieces fill rings 0 and 1 and start ring 2, which
  // gives three spacings.
  return spacing * static_cast<float>(ring + 1);
}

void Sorter::MoveGroupByDelta(glm::vec3 _posDelta, const PieceList& _pieces) {
  int sent = 0;
  // Two listed members of one group would otherwise move it twice.
  for (Piece* piece : OnePerGroup(_pieces)) {
    sends.SendPiece({.piece = piece,
                     .offset = _posDelta,
                     .endAngle = piece->angle,
                     .speed = GROUP_MOVE_SPEED,
                     .delay = GROUP_MOVE_DELAY * static_cast<float>(sent++)});
  }
  score.IncrementPuzzleMoves();
}

PieceList Sorter::LoosePieces(const std::optional<PieceList>& _pieces,
                              const std::function<bool(const Piece&)>& _wanted) const {
  PieceList loose = OnePerGroup(_pieces ? *_pieces : grid.Pieces());
  std::erase_if(loose, [&](const Piece* _piece) {
    return !_piece->IsOnTable() || _piece->reserved || _piece->IsInGroup() || !_wanted(*_piece);
  });
  return loose;
}

PieceList Sorter::CompileSectionPieceList(const std::optional<PieceList>& _pieces,
                                          glm::ivec2 _section) const {
  return LoosePieces(_pieces, [&](const Piece& _piece) {
    // Multiplying before the integer division keeps the thirds apart. With a size of 10, places 1
    // to 3 give 0, 4 to 6 give 1 and 7 to 10 give 2; the last place would give 3 without the
    // minimum.
    return glm::min(SECTIONS_PER_SIDE * (_piece.place - 1) / (grid.Size() - 1),
                    SECTIONS_PER_SIDE - 1) == _section;
  });
}

}  // namespace piecemeal
