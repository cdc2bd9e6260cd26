/*
 * Converts between two frames of reference: pixels of the picture, and places in its content,
 * which are the pixel less `travel`. `Reset` starts a map at no travel; `Moved` derives the next
 * one, copying the squares still in view and passing the strips from ComingIntoView to `Redraw`.
 * `Redraw` narrows or widens the range of travel held by each square it touches, and `Reach` turns
 * those ranges into one distance.
 */
#include "platform/desktop/render/travel_map.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace piecemeal {
namespace {

/// Rounds towards minus infinity, for content that lies to either side of where it began.
glm::ivec2 SquareOf(glm::ivec2 _content) {
  // Plain division rounds towards zero and would put -1 in square 0. Here -1 and -16 both give -1,
  // and -17 gives -2.
  return {_content.x >= 0 ? _content.x / TravelMap::SQUARE
                          : -((-_content.x + TravelMap::SQUARE - 1) / TravelMap::SQUARE),
          _content.y >= 0 ? _content.y / TravelMap::SQUARE
                          : -((-_content.y + TravelMap::SQUARE - 1) / TravelMap::SQUARE)};
}

}  // namespace

std::vector<glm::ivec4> TravelMap::ComingIntoView(glm::ivec2 _size, glm::ivec2 _shift) {
  // The part kept reaches from here to there; the strips along x take the corners.
  const glm::ivec2 keptLow = glm::max(_shift, 0);
  const glm::ivec2 keptHigh = _size + glm::min(_shift, 0);
  std::vector<glm::ivec4> strips;
  // With a size of 100 by 50 and a shift of (5, -3), this strip is (0, 0, 5, 50) and the one below
  // is (5, 47, 95, 3), so no pixel is in both.
  if (_shift.x != 0)
    strips.emplace_back(_shift.x > 0 ? 0 : keptHigh.x, 0, std::abs(_shift.x), _size.y);
  if (_shift.y != 0) {
    strips.emplace_back(keptLow.x, _shift.y > 0 ? 0 : keptHigh.y, keptHigh.x - keptLow.x,
                        std::abs(_shift.y));
  }
  return strips;
}

void TravelMap::Reset(glm::ivec2 _size) {
  size = _size;
  travel = glm::ivec2(0);
  whole = true;
  first = glm::ivec2(0);
  // The last pixel picks the last square, so a part-filled one counts: a width of 100 gives 99 /
  // 16 + 1 = 7.
  count = SquareOf(size - 1) + 1;
  squares.assign(static_cast<std::size_t>(count.x) * static_cast<std::size_t>(count.y),
                 Square{.drawn = true});
}

// Does not check its bounds, unlike `Find`: the square must lie within `count` of `first`.
TravelMap::Square& TravelMap::At(glm::ivec2 _square) {
  const glm::ivec2 index = _square - first;
  return squares[static_cast<std::size_t>(index.y) * static_cast<std::size_t>(count.x) +
                 static_cast<std::size_t>(index.x)];
}

const TravelMap::Square* TravelMap::Find(glm::ivec2 _square) const {
  const glm::ivec2 index = _square - first;
  if (glm::any(glm::lessThan(index, glm::ivec2(0))) ||
      glm::any(glm::greaterThanEqual(index, count)))
    return nullptr;
  return &squares[static_cast<std::size_t>(index.y) * static_cast<std::size_t>(count.x) +
                  static_cast<std::size_t>(index.x)];
}

TravelMap TravelMap::Moved(glm::ivec2 _shift) const {
  TravelMap moved;
  moved.size = size;
  moved.travel = travel + _shift;
  moved.whole = false;
  // A pixel shows the content at its place less the travel.
  moved.first = SquareOf(-moved.travel);
  // A width of 100 at a travel of 5 shows content -5 to 94, which is squares -1 to 5, seven in
  // all.
  moved.count = SquareOf(size - 1 - moved.travel) - moved.first + 1;
  moved.squares.resize(static_cast<std::size_t>(moved.count.x) *
                       static_cast<std::size_t>(moved.count.y));
  for (int y = 0; y < moved.count.y; ++y) {
    for (int x = 0; x < moved.count.x; ++x) {
      const glm::ivec2 square = moved.first + glm::ivec2(x, y);
      // Squares that have left the view are dropped here. Newcomers stay undrawn until the strips
      // below reach them.
      if (const Square* before = Find(square)) moved.At(square) = *before;
    }
  }
  for (const glm::ivec4 strip : ComingIntoView(size, _shift)) moved.Redraw(strip);
  return moved;
}

void TravelMap::Redraw(glm::ivec4 _pixels) {
  if (_pixels.z <= 0 || _pixels.w <= 0) return;
  const glm::ivec2 low = glm::ivec2(_pixels) - travel;
  const glm::ivec2 high = low + glm::ivec2(_pixels.z, _pixels.w);
  // What of the content is in view.
  const glm::ivec2 viewLow = -travel;
  const glm::ivec2 viewHigh = size - travel;
  for (glm::ivec2 square = SquareOf(low); square.y <= SquareOf(high - 1).y; ++square.y) {
    for (square.x = SquareOf(low).x; square.x <= SquareOf(high - 1).x; ++square.x) {
      const glm::ivec2 shownLow = glm::max(square * SQUARE, viewLow);
      const glm::ivec2 shownHigh = glm::min((square + 1) * SQUARE, viewHigh);
      // `At` needs a square in view, so the rectangle must lie within the picture.
      Square& drawn = At(square);
      // What the square shows is drawn now all over, or in part.
      if (!drawn.drawn || (glm::all(glm::lessThanEqual(low, shownLow)) &&
                           glm::all(glm::lessThanEqual(shownHigh, high)))) {
        // Nothing older is left in view, so the old range can go. Otherwise it must widen: a
        // square drawn at travel 5 and partly redrawn at 10 holds 5 to 10.
        drawn = {.least = travel, .most = travel, .drawn = true};
      } else {
        drawn.least = glm::min(drawn.least, travel);
        drawn.most = glm::max(drawn.most, travel);
      }
    }
  }
}

// A rectangle widened this way covers what is in view of its squares, so `Redraw` replaces their
// ranges instead of widening them. At a travel of 5, x from 0 to 10 becomes -11 to 21, clamped to
// 0 to 21.
glm::ivec4 TravelMap::Squared(glm::ivec4 _pixels) const {
  const glm::ivec2 low = SquareOf(glm::ivec2(_pixels) - travel) * SQUARE + travel;
  const glm::ivec2 high =
      (SquareOf(glm::ivec2(_pixels) + glm::ivec2(_pixels.z, _pixels.w) - 1 - travel) + 1) * SQUARE +
      travel;
  const glm::ivec2 least = glm::clamp(low, glm::ivec2(0), size);
  const glm::ivec2 most = glm::clamp(high, glm::ivec2(0), size);
  return {least, most - least};
}

float TravelMap::Reach() const {
  float reach = 0;
  for (const Square& square : squares) {
    if (!square.drawn) continue;
    // Each axis takes its own worst case, so the length may exceed that of any one real move, but
    // does not fall short of it.
    const glm::ivec2 most =
        glm::max(glm::abs(travel - square.least), glm::abs(square.most - travel));
    reach = std::max(reach, glm::length(glm::vec2(most)));
  }
  return reach;
}

}  // namespace piecemeal
