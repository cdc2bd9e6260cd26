#pragma once

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace piecemeal {

// The table is the world's x-y plane and z rises towards the viewer. On screen, up is +y and right
// is -x. Angles are degrees and turn +x towards +y, which looks clockwise.

/// The height of the wooden table.
constexpr float TABLE_LEVEL = 0.046F;
/// The height of the board's upper side, and of the plane on which screen points are found.
constexpr float PLACED_LEVEL = 0.048F;
/// Neither the view nor a restored piece goes further from the middle of the table.
constexpr float MAX_BOUND_LIMIT = 8;

constexpr float FULL_TURN = 360;
constexpr float HALF_TURN = 180;

/// A rotation in the table's plane, worked out once for any number of vectors.
class Rotation {
 public:
  explicit Rotation(float _angle)
      : cosine(std::cos(glm::radians(_angle))), sine(std::sin(glm::radians(_angle))) {}

  [[nodiscard]] glm::vec3 operator*(glm::vec2 _vector) const {
    return {_vector.x * cosine - _vector.y * sine, _vector.x * sine + _vector.y * cosine, 0};
  }

 private:
  float cosine;
  float sine;
};

/// The same direction as an angle from 0 up to, but not including, 360.
[[nodiscard]] inline float NormalizeAngle(float _angle) {
  const float rest = std::fmod(_angle, FULL_TURN);
  const float angle = rest < 0 ? rest + FULL_TURN : rest;
  return angle == FULL_TURN || angle == 0 ? 0 : angle;
}

/// The shortest turn that leads from one angle to the other.
[[nodiscard]] inline float TurnBetween(float _from, float _to) {
  return std::remainder(_to - _from, FULL_TURN);
}

/// Eases in and out as `_progress` goes from 0 to 1.
[[nodiscard]] inline float SmoothStep(float _progress) {
  const float t = std::clamp(_progress, 0.0F, 1.0F);
  return t * t * (3 - 2 * t);
}

[[nodiscard]] inline float FiniteOr(float _value, float _fallback) {
  return std::isfinite(_value) ? _value : _fallback;
}

[[nodiscard]] inline glm::vec3 FiniteOr(glm::vec3 _value, glm::vec3 _fallback) {
  return {FiniteOr(_value.x, _fallback.x), FiniteOr(_value.y, _fallback.y),
          FiniteOr(_value.z, _fallback.z)};
}

[[nodiscard]] inline bool IsFinite(glm::vec3 _value) {
  return std::isfinite(_value.x) && std::isfinite(_value.y) && std::isfinite(_value.z);
}

/// The vector, shortened if it is longer than `_maxLength`.
[[nodiscard]] inline glm::vec3 ClampLength(glm::vec3 _vector, float _maxLength) {
  const float length = std::hypot(_vector.x, _vector.y, _vector.z);
  return length > _maxLength ? _vector * (_maxLength / length) : _vector;
}

}  // namespace piecemeal
