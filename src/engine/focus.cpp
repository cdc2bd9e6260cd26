/*
 * Eases the focal distance towards a target: the z of the held puzzle piece's pivot as a screen
 * point, or else the distance to what lies at the middle of the view. Nothing is stored here, so
 * the caller passes the last result back in each time.
 */
#include "engine/focus.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/picker.h"

namespace piecemeal {
namespace {

constexpr float FOCUS_SPEED = 5;
constexpr float FOCAL_DISTANCE_ADJUSTMENT = 0.02F;
constexpr float IN_FOCUS = 0.01F;

float TargetDistance(PieceGrid& _grid, const TableCamera& _camera, const Piece* _activePiece) {
  const SceneCamera& eye = _camera.Eye();
  if (_activePiece != nullptr && _activePiece->IsPuzzlePiece())
    return eye.WorldToScreenPoint(_grid.Pivot(*_activePiece)).z;
  const std::optional<PieceHit> hit =
      Pick(_grid, eye, eye.viewport / 2.0F, [](const Piece&) { return true; });
  return glm::distance(eye.position, hit ? hit->point : _camera.GetCameraTargetWorldPoint()) +
         FOCAL_DISTANCE_ADJUSTMENT;
}

}  // namespace

float FollowFocus(PieceGrid& _grid, const TableCamera& _camera, const Piece* _activePiece,
                  float _focalDistance, float _seconds) {
  const float target = TargetDistance(_grid, _camera, _activePiece);
  // A slow frame must not carry the focus past its target.
  const float distance = std::lerp(_focalDistance, target, std::min(1.0F, FOCUS_SPEED * _seconds));
  // Easing by a share of the gap would only creep towards the target, so the last 0.01 is jumped.
  return std::abs(distance - target) < IN_FOCUS ? target : distance;
}

}  // namespace piecemeal
