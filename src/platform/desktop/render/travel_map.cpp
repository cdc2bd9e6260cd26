#include "platform/desktop/render/travel_map.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace piecemeal {
namespace {

glm::ivec4 Join(glm::ivec4 _a, glm::ivec4 _b) {
  return {glm::min(glm::ivec2(_a), glm::ivec2(_b)),
          glm::max(glm::ivec2(_a.z, _a.w), glm::ivec2(_b.z, _b.w))};
}

}  // namespace

void TravelMap::Reset(glm::ivec2 _size) {
  size = _size;
  squares = (_size + SQUARE - 1) / SQUARE;
  drawnAt.assign(static_cast<std::size_t>(squares.x) * static_cast<std::size_t>(squares.y),
                 glm::ivec4(0));
}

TravelMap TravelMap::Moved(glm::ivec2 _shift, glm::ivec2 _travel) const {
  TravelMap moved = *this;
  const glm::ivec4 now(_travel, _travel);
  for (int y = 0; y < squares.y; ++y) {
    for (int x = 0; x < squares.x; ++x) {
      const glm::ivec2 low = glm::ivec2(x, y) * SQUARE;
      const glm::ivec2 high = glm::min(low + SQUARE, size);
      // The pixels that the square now shows were here before.
      const glm::ivec2 from = low - _shift;
      const glm::ivec2 to = high - _shift;
      const glm::ivec2 keptFrom = glm::max(from, 0);
      const glm::ivec2 keptTo = glm::min(to, size);
      glm::ivec4& square = moved.At({x, y});
      bool first = true;
      const auto add = [&](glm::ivec4 _drawn) {
        square = first ? _drawn : Join(square, _drawn);
        first = false;
      };
      if (keptFrom != from || keptTo != to) add(now);
      if (glm::any(glm::greaterThanEqual(keptFrom, keptTo))) continue;
      const glm::ivec2 least = keptFrom / SQUARE;
      const glm::ivec2 most = (keptTo - 1) / SQUARE;
      for (int sy = least.y; sy <= most.y; ++sy) {
        for (int sx = least.x; sx <= most.x; ++sx) add(At({sx, sy}));
      }
    }
  }
  return moved;
}

void TravelMap::Redraw(glm::ivec4 _squares, glm::ivec2 _travel) {
  for (int y = _squares.y; y < _squares.y + _squares.w; ++y) {
    for (int x = _squares.x; x < _squares.x + _squares.z; ++x)
      At({x, y}) = glm::ivec4(_travel, _travel);
  }
}

float TravelMap::Reach(glm::ivec4 _squares, glm::ivec2 _travel) const {
  float reach = 0;
  for (int y = _squares.y; y < _squares.y + _squares.w; ++y) {
    for (int x = _squares.x; x < _squares.x + _squares.z; ++x) {
      const glm::ivec4 drawn = At({x, y});
      const glm::ivec2 most = glm::max(glm::abs(_travel - glm::ivec2(drawn)),
                                       glm::abs(glm::ivec2(drawn.z, drawn.w) - _travel));
      reach = std::max(reach, glm::length(glm::vec2(most)));
    }
  }
  return reach;
}

}  // namespace piecemeal
