/*
 * Converts screen points to world rays, and world points to screen points or clip space. All three
 * conversions share the axes of Forward, Up and Right and the scale of HalfExtent, which keeps
 * them consistent. Nothing is cached between calls.
 */
#include "platform/scene_camera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace piecemeal {
namespace {

constexpr float FAR_CLIP = 1000;

/// Half the width and half the height of the view at depth 1.
glm::vec2 HalfExtent(const SceneCamera& _camera) {
  const float halfHeight = std::tan(glm::radians(SceneCamera::VERTICAL_FIELD_OF_VIEW / 2));
  return {halfHeight * _camera.viewport.x / _camera.viewport.y, halfHeight};
}

}  // namespace

std::optional<glm::vec3> Ray::AtHeight(float _z) const {
  const float distance = (_z - origin.z) / direction.z;
  // A level ray divides by zero; the resulting infinity or NaN is rejected here, as are planes
  // behind the origin.
  if (!std::isfinite(distance) || distance < 0) return std::nullopt;
  return glm::vec3(origin.x + direction.x * distance, origin.y + direction.y * distance, _z);
}

glm::vec3 SceneCamera::Forward() const {
  return {0, -std::sin(glm::radians(tilt)), -std::cos(glm::radians(tilt))};
}

glm::vec3 SceneCamera::Up() const {
  return {0, std::cos(glm::radians(tilt)), -std::sin(glm::radians(tilt))};
}

Ray SceneCamera::ScreenPointToRay(glm::vec2 _screenPoint) const {
  // With a 1280 by 720 viewport, (1280, 360) becomes (1, 0), then about (1.026, 0) at depth 1.
  const glm::vec2 offset = (_screenPoint / viewport * 2.0F - 1.0F) * HalfExtent(*this);
  return {position, glm::normalize(Forward() + Right() * offset.x + Up() * offset.y)};
}

glm::vec3 SceneCamera::WorldToScreenPoint(glm::vec3 _worldPoint) const {
  const glm::vec3 relative = _worldPoint - position;
  const float depth = glm::dot(relative, Forward());
  // A negative depth mirrors x and y, so they are meaningful only where z is positive.
  const glm::vec2 offset = glm::vec2(glm::dot(relative, Right()), glm::dot(relative, Up())) / depth;
  return {(offset / HalfExtent(*this) + 1.0F) / 2.0F * viewport, depth};
}

glm::mat4 SceneCamera::ViewProjection() const {
  const auto along = [this](glm::vec3 _axis) {
    return glm::vec4(_axis, -glm::dot(_axis, position));
  };
  const glm::vec2 half = HalfExtent(*this);
  const glm::vec4 depth = along(Forward());
  // After the divide by w, NEAR_CLIP lands at -1 and FAR_CLIP at 1.
  const glm::vec4 clipDepth =
      (depth * (FAR_CLIP + NEAR_CLIP) - glm::vec4(0, 0, 0, 2 * FAR_CLIP * NEAR_CLIP)) /
      (FAR_CLIP - NEAR_CLIP);
  // glm builds matrices from columns, so these rows need transposing.
  return glm::transpose(glm::mat4(along(Right()) / half.x, along(Up()) / half.y, clipDepth, depth));
}

}  // namespace piecemeal
