#pragma once

#include <optional>

#include "platform/desktop/render/frame.h"

namespace piecemeal {

/// The table as the lamp sees it. Everything on the table is level, so the map is a square of the
/// table's plane onto which things are slid along the light. Red is how much of the light is
/// blocked; green is that times the height of what blocks it.
class ShadowMap {
 public:
  /// Heights are stored in piece thicknesses over the table, up to this many.
  static constexpr float HEIGHT_RANGE = 12;

  explicit ShadowMap(Gl& _gl) : gl(_gl) {}

  /// Fits the map to the view, empties it and directs drawing into it. Returns the way from the
  /// table's plane to its clip space.
  glm::mat4 Begin(const Frame& _frame);
  void End();

  /// Hands the map to a program in use that was compiled with `RECEIVE_SHADOWS`.
  void Apply(GlProgram& _program, const Frame& _frame) const;

  /// A height as it is stored.
  [[nodiscard]] static float StoredHeight(const Scene& _scene, float _z);

 private:
  Gl& gl;
  std::optional<GlTexture> texture;
  std::optional<GlTarget> target;
  /// The least x and y that the map covers, then the greatest.
  glm::vec4 area{};
};

}  // namespace piecemeal
