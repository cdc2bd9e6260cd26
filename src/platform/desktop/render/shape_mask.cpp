/*
 * Computes the distance picture on the CPU when a mask is constructed. Each side of a piece is
 * measured on its own over a whole tile: first the nearest point of its path, then which side of
 * the path a texel is on, which gives the sign. A shape's tile is then put together texel by texel
 * from the fields of its four sides. Measuring is the expensive step, so fields are shared between
 * shapes and only the combining is done for each one.
 */
#include "platform/desktop/render/shape_mask.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace piecemeal {
namespace {

constexpr int TILE = ShapeMask::TILE_TEXELS;
constexpr float TEXELS_PER_CELL = ShapeMask::TEXELS_PER_CELL;
// In cells. A tile spans only -0.5 to 1.5, so a point moved this far lies well outside it.
constexpr float FAR_AWAY = 10;

/// Where a texel lies relative to one side.
struct SideSample {
  /// Positive on the piece's side.
  float distance = FAR_AWAY;
  ShapeMask::Texel texel{};
};
using SideField = std::vector<SideSample>;

// -1 becomes 0, 0 becomes 128 and 1 becomes 255. Clamping first keeps the conversion to a byte in
// range.
std::uint8_t Encode(float _value) {
  return static_cast<std::uint8_t>(std::clamp(_value, -1.0F, 1.0F) * 127.5F + 128);
}

// With 64 texels to a cell, texel 0 is centred at 0.5 / 64 - 0.5, about -0.492, and the cell
// itself begins with texel 32.
float TexelCentre(int _texel) {
  return (static_cast<float>(_texel) + 0.5F) / TEXELS_PER_CELL - ShapeMask::TILE_MARGIN;
}

// Positions beyond the tile yield its border texels, so loops between two results stay within the
// tile.
int TexelAt(float _cells) {
  return std::clamp(static_cast<int>((_cells + ShapeMask::TILE_MARGIN) * TEXELS_PER_CELL), 0,
                    TILE - 1);
}

/// Marks the texels on the piece's side of a path whose ends lie outside the tile.
std::vector<bool> InsideTexels(CellPath _path, glm::vec2 _inward) {
  // Closes the path into a polygon whose other edges lie far off on the piece's side, so that
  // counting crossings tells inside from outside.
  _path.push_back(_path.back() + _inward * FAR_AWAY);
  _path.push_back(_path.front() + _inward * FAR_AWAY);
  std::vector<bool> inside(static_cast<std::size_t>(TILE) * TILE);
  for (int y = 0; y < TILE; ++y) {
    const float level = TexelCentre(y);
    std::vector<float> crossings;
    glm::vec2 from = _path.back();
    for (const glm::vec2 to : _path) {
      // Counts a corner lying exactly on the level once, and skips level edges, which would divide
      // by zero below.
      if ((from.y > level) != (to.y > level)) {
        crossings.push_back(glm::mix(from.x, to.x, (level - from.y) / (to.y - from.y)));
      }
      from = to;
    }
    std::sort(crossings.begin(), crossings.end());
    std::size_t passed = 0;
    // Crossings are sorted and x only grows, so `passed` never has to go back. An odd number of
    // crossings to the left means inside.
    for (int x = 0; x < TILE; ++x) {
      while (passed < crossings.size() && crossings[passed] < TexelCentre(x)) ++passed;
      inside[y * TILE + x] = passed % 2 == 1;
    }
  }
  return inside;
}

/// The distances to one side, carried on straight past its corners.
SideField MeasureSide(CellPath _path) {
  // A side running from 0 to 1 is extended to run from -1 to 2, past the tile's -0.5 to 1.5, as
  // `InsideTexels` requires.
  const glm::vec2 along = _path.back() - _path.front();
  _path.insert(_path.begin(), _path.front() - along);
  _path.push_back(_path.back() + along);

  struct Nearest {
    // Texels further away than this keep the limit and a zero offset: their wide distance is
    // saturated and they have no direction.
    float squaredDistance = ShapeMask::WIDE_RANGE * ShapeMask::WIDE_RANGE;
    glm::vec2 offset{};
  };
  std::vector<Nearest> nearest(static_cast<std::size_t>(TILE) * TILE);
  for (std::size_t i = 0; i + 1 < _path.size(); ++i) {
    const glm::vec2 from = _path[i];
    const glm::vec2 step = _path[i + 1] - from;
    // Its dot product with a point gives the fraction of the way along the segment, 0 at the start
    // and 1 at the end. Neighbouring points of the path must therefore differ.
    const glm::vec2 projection = step / glm::dot(step, step);
    // Only texels within the wide range, 0.25 * 64 = 16 texels each way, can be improved by this
    // segment.
    const glm::vec2 low = glm::min(from, from + step) - ShapeMask::WIDE_RANGE;
    const glm::vec2 high = glm::max(from, from + step) + ShapeMask::WIDE_RANGE;
    const glm::ivec2 first{TexelAt(low.x), TexelAt(low.y)};
    const glm::ivec2 last{TexelAt(high.x), TexelAt(high.y)};
    for (int y = first.y; y <= last.y; ++y) {
      for (int x = first.x; x <= last.x; ++x) {
        const glm::vec2 point = glm::vec2(TexelCentre(x), TexelCentre(y)) - from;
        const glm::vec2 offset = point - step * std::clamp(glm::dot(point, projection), 0.0F, 1.0F);
        const float squaredDistance = glm::dot(offset, offset);
        if (Nearest& best = nearest[y * TILE + x]; squaredDistance < best.squaredDistance) {
          best = {squaredDistance, offset};
        }
      }
    }
  }

  // The inward direction is `along` turned a quarter, (1, 0) to (0, 1), so the sign relies on the
  // direction in which side paths run.
  const std::vector<bool> inside = InsideTexels(_path, {-along.y, along.x});
  SideField field(nearest.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    const float distance = std::sqrt(nearest[i].squaredDistance) * (inside[i] ? 1.0F : -1.0F);
    // The offset points from the outline to the texel. Inside, dividing by the negated distance
    // flips it to face outwards; outside, it already does. On the outline there is no offset to
    // normalise.
    const glm::vec2 outward = distance == 0 ? glm::vec2() : nearest[i].offset / -distance;
    // A texel 0.03125 cells inside stores 191 as its fine distance, half of that range, and 143 as
    // its wide one, an eighth.
    field[i] = {distance,
                {Encode(distance / ShapeMask::FINE_RANGE), Encode(outward.x), Encode(outward.y),
                 Encode(distance / ShapeMask::WIDE_RANGE)}};
  }
  return field;
}

using SideFields = std::array<SideField, PIECE_SIDES.size()>;

SideFields MeasureSides(PieceShape _top, PieceShape _bottom) {
  SideFields fields;
  for (const PieceSide side : PIECE_SIDES) {
    const PieceShape shape = side == PieceSide::TOP || side == PieceSide::LEFT ? _top : _bottom;
    fields[static_cast<std::size_t>(side)] = MeasureSide(SidePath(shape, side, FINEST_CURVE_STEPS));
  }
  return fields;
}

/// A piece is where all four of its sides say "inside", so its distance is the least of theirs. Off
/// a corner two sides say "outside", and the wide distance counts both so that shadows grow no
/// spikes.
ShapeMask::Texel Intersect(const std::array<const SideSample*, PIECE_SIDES.size()>& _sides,
                           int _at) {
  const SideSample* least = _sides[0] + _at;
  float squaredOutside = 0;
  for (const SideSample* side : _sides) {
    const float distance = side[_at].distance;
    if (distance < least->distance) least = side + _at;
    if (distance < 0) squaredOutside += distance * distance;
  }
  // The fine distance and the direction come from one side alone. With sides at -0.09 and -0.12,
  // they are those of the second, while the wide distance becomes -0.15.
  ShapeMask::Texel texel = least->texel;
  if (squaredOutside > 0)
    texel.wideDistance = Encode(-std::sqrt(squaredOutside) / ShapeMask::WIDE_RANGE);
  return texel;
}

}  // namespace

// The nine types of a set share the measurements of its four cuts.
ShapeMask::ShapeMask() : texels(static_cast<std::size_t>(SIDE_TEXELS) * SIDE_TEXELS) {
  const SideFields straight = MeasureSides({.type = PieceType::TL}, {.type = PieceType::BR});
  SideFields cut;
  for (int index = 0; index < PieceShape::COUNT; ++index) {
    const PieceShape shape = PieceShape::FromIndex(index);
    // Relies on shape indices running through all types of a set before the next set begins. The
    // middle type supplies the cut form of all four sides.
    if (index % PieceShape::TYPES == 0) {
      const PieceShape middle{shape.rowSet, shape.columnSet, PieceType::C};
      cut = MeasureSides(middle, middle);
    }
    std::array<const SideSample*, PIECE_SIDES.size()> sides{};
    for (const PieceSide side : PIECE_SIDES) {
      const auto slot = static_cast<std::size_t>(side);
      sides[slot] = (shape.IsStraight(side) ? straight : cut)[slot].data();
    }

    // Index 17 is column 2 of row 1, so its tile starts at texel (256, 128).
    const glm::ivec2 corner = glm::ivec2(index % TILES_PER_SIDE, index / TILES_PER_SIDE) * TILE;
    for (int y = 0; y < TILE; ++y) {
      Texel* row = &texels[(corner.y + y) * SIDE_TEXELS + corner.x];
      for (int x = 0; x < TILE; ++x) {
        row[x] = Intersect(sides, y * TILE + x);
      }
    }
  }
}

ShapeMask::Bounds ShapeMask::OutlineBounds(PieceShape _shape) {
  // Starting from the cell means that tabs widen the bounds but notches never shrink them below
  // it.
  Bounds bounds{{0, 0}, {1, 1}};
  for (const glm::vec2 point : PieceOutline(_shape, FINEST_CURVE_STEPS)) {
    bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
  }
  return bounds;
}

}  // namespace piecemeal
