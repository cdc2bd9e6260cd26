/*
 * Places the camera from a target point, a distance and a tilt, and keeps the view near the
 * pieces. The target is not stored but worked out from the eye, so changes of zoom or tilt take it
 * first and then reposition the camera around it. `Pan` moves the eye freely and marks the view as
 * out of bounds; `SpringBack`, called repeatedly, draws it back and clears the mark.
 */
#include "engine/table_camera.h"

#include <glm/common.hpp>

#include "engine/geometry.h"

namespace piecemeal {
namespace {

constexpr float INITIAL_CAMERA_ZOOM_DISTANCE_LANDSCAPE = 2.2F;
constexpr float INITIAL_CAMERA_ZOOM_DISTANCE_PORTRAIT = 4.6F;
constexpr float VIEW_BOUNDS_MARGIN = 1.6F;
/// The spring-back has its full speed this far outside the limits, and never less than the given
/// share of it.
constexpr float VIEW_MAX_OUT_OF_BOUNDS = 10;
constexpr float MIN_SPRING_SHARE = 0.01F;
constexpr float EDGE_PAN_SPEED = 0.7F;
constexpr float SHADOW_DISTANCE_PER_ZOOM = 3;

// Returns 0 within the limits. The added minimum lets the view arrive instead of slowing down for
// ever: 5 above the maximum pulls with -0.51, and 10 or more with -1.01.
float SpringPull(float _value, float _min, float _max) {
  const float way = std::clamp(_value, _min, _max) - _value;
  return way == 0 ? 0
                  : std::clamp(way / VIEW_MAX_OUT_OF_BOUNDS, -1.0F, 1.0F) +
                        std::copysign(MIN_SPRING_SHARE, way);
}

}  // namespace

void TableCamera::Reset(float _minZoomDistance) {
  const bool landscape = eye.viewport.x > eye.viewport.y;
  minCameraZoomDistance = _minZoomDistance;
  cameraZoomDistance =
      landscape ? INITIAL_CAMERA_ZOOM_DISTANCE_LANDSCAPE : INITIAL_CAMERA_ZOOM_DISTANCE_PORTRAIT;
  // The tilt and the distance must be set before `PositionCamera`, which uses both.
  eye.tilt = 0;
  viewOutOfBounds = false;
  PositionCamera({});
  UpdateBounds();
}

void TableCamera::PositionCamera(glm::vec3 _targetWorldPoint) {
  eye.position = _targetWorldPoint - eye.Forward() * cameraZoomDistance;
  graphics.shadowDistance = std::ceil(SHADOW_DISTANCE_PER_ZOOM * cameraZoomDistance);
}

void TableCamera::UpdateBounds() {
  // The spread starts as a point at the origin, so the limits take that in even if all pieces lie
  // to one side. `fmin` and `fmax` pass over a coordinate that is not a number.
  Limits spread;
  for (const Piece* piece : grid.Pieces()) {
    const glm::vec3& at = piece->position;
    spread.min = {std::fmin(spread.min.x, at.x), std::fmin(spread.min.y, at.y)};
    spread.max = {std::fmax(spread.max.x, at.x), std::fmax(spread.max.y, at.y)};
  }
  limits = {glm::max(spread.min - VIEW_BOUNDS_MARGIN, -MAX_BOUND_LIMIT),
            glm::min(spread.max + VIEW_BOUNDS_MARGIN, MAX_BOUND_LIMIT)};
}

glm::vec3 TableCamera::GetWorldPoint(glm::vec2 _screenPoint) const {
  return eye.ScreenPointToRay(_screenPoint).AtHeight(PLACED_LEVEL).value_or(glm::vec3());
}

glm::vec3 TableCamera::GetCameraTargetWorldPoint() const {
  return GetWorldPoint(eye.viewport / 2.0F);
}

float TableCamera::ClampZoomDistance(float _distance) const {
  return std::clamp(_distance, minCameraZoomDistance, MAX_CAMERA_ZOOM_DIST);
}

void TableCamera::ZoomTo(float _distance) { ZoomAbout(Target(), _distance); }

void TableCamera::ZoomAbout(glm::vec3 _worldPoint, float _distance) {
  // The offset from the fixed point scales with the distance: zooming from 4 to 2 brings a target
  // 2 away to 1 away. The old distance is needed here, so it is replaced afterwards.
  const glm::vec3 target =
      _worldPoint + (Target() - _worldPoint) * (_distance / cameraZoomDistance);
  cameraZoomDistance = _distance;
  PositionCamera(target);
}

void TableCamera::TiltBy(float _degrees) {
  // Taken before the tilt changes, so that the camera swings around the point it looks at.
  const glm::vec3 target = Target();
  eye.tilt = std::clamp(eye.tilt + _degrees, MIN_CAMERA_ANGLE, 0.0F);
  PositionCamera(target);
}

void TableCamera::Pan(glm::vec2 _offset) {
  eye.position += glm::vec3(_offset, 0);
  const glm::vec3 target = GetCameraTargetWorldPoint();
  // A pan can set the mark but not clear it, even if it leads back inside.
  viewOutOfBounds |= target.x <= limits.min.x || target.x >= limits.max.x ||
                     target.y <= limits.min.y || target.y >= limits.max.y;
}

void TableCamera::PanTowardsEdge(glm::vec2 _screenPoint, ScreenEdges _edges, float _amount) {
  if (_edges == ScreenEdges(0)) return;
  // Along the edge, the view heads for wherever the point is.
  glm::vec2 direction = glm::clamp(_screenPoint / eye.viewport * 2.0F - 1.0F, -1.0F, 1.0F);
  // In a corner, the y edge takes precedence and x follows the point.
  const int axis = _edges.y != 0 ? 1 : 0;
  direction[axis] = static_cast<float>(_edges[axis]);
  // Heading for the high x edge of the screen lowers the world's x, hence the minus. The speed
  // grows with the height of the eye.
  Pan(glm::vec2(-direction.x, direction.y) * (EDGE_PAN_SPEED * eye.position.z * _amount));
}

void TableCamera::SpringBack(float _speed, float _seconds) {
  const glm::vec3 target = GetCameraTargetWorldPoint();
  const glm::vec3 pull(SpringPull(target.x, limits.min.x, limits.max.x),
                       SpringPull(target.y, limits.min.y, limits.max.y), 0);
  viewOutOfBounds = pull != glm::vec3(0);
  eye.position += pull * (_speed * _seconds);
}

}  // namespace piecemeal
