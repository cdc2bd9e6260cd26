#pragma once

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace piecemeal {

/// A half-line in the world. The direction has length 1.
struct Ray {
  glm::vec3 origin{};
  glm::vec3 direction{};

  /// Where the ray meets the level plane at height `_z`, if it does.
  [[nodiscard]] std::optional<glm::vec3> AtHeight(float _z) const;
};

/// The eye over the table. Picking and drawing both use these operations, so what a player points
/// at is what was drawn there.
///
/// The table is the world's x-y plane and z rises towards the viewer. On screen, up is +y and right
/// is -x. Screen points have their origin at the bottom left and are in the units of `viewport`.
struct SceneCamera {
  static constexpr float VERTICAL_FIELD_OF_VIEW = 60;
  /// Nothing nearer than this is drawn.
  static constexpr float NEAR_CLIP = 0.01F;

  glm::vec3 position{0, 0, 2.2F};
  /// Degrees: 0 looks straight down; below 0 the camera looks towards +y.
  float tilt = 0;
  /// The size of the view, in the same units as pointer positions.
  glm::vec2 viewport{1280, 720};

  [[nodiscard]] glm::vec3 Forward() const;
  [[nodiscard]] glm::vec3 Up() const;
  [[nodiscard]] static glm::vec3 Right() { return {-1, 0, 0}; }

  [[nodiscard]] Ray ScreenPointToRay(glm::vec2 _screenPoint) const;
  /// The screen point in x and y, and in z the depth in front of the camera (not positive when
  /// behind it).
  [[nodiscard]] glm::vec3 WorldToScreenPoint(glm::vec3 _worldPoint) const;
  /// From the world to clip space, in which w is the depth in front of the camera.
  [[nodiscard]] glm::mat4 ViewProjection() const;

  bool operator==(const SceneCamera&) const = default;
};

}  // namespace piecemeal
