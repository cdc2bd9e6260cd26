#pragma once

#include <optional>

#include "engine/piece_grid.h"
#include "platform/scene_camera.h"

namespace piecemeal {

/// Where a ray from the camera meets the upper side of a piece or of the box.
struct PieceHit {
  Piece* piece = nullptr;
  glm::vec3 point{};
  /// From (0, 0) at the top left of its cell or lid to (1, 1) at the bottom right; a little beyond
  /// on a tab.
  glm::vec2 share{};
};

using PieceFilter = bool (*)(const Piece&);

/// The highest piece under a screen point among those that the filter accepts. Where the point is
/// on no piece's outline, a near miss counts, so that small pieces are not hard to catch.
[[nodiscard]] std::optional<PieceHit> Pick(PieceGrid& _grid, const SceneCamera& _camera,
                                           glm::vec2 _screenPoint, PieceFilter _accepts);

}  // namespace piecemeal
