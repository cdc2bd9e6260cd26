#pragma once

#include <glm/mat4x4.hpp>

#include "platform/desktop/render/gl_objects.h"
#include "platform/scene.h"

namespace piecemeal {

/// What a quality level buys.
struct QualityPreset {
  /// Texels along a side of the shadow map. Without one, shadows are painted under the pieces
  /// instead.
  int shadowMapSize;
  GlTexture::Filter pictureFilter;
  /// The walls of pieces are left out while a cell covers fewer pixels than this.
  float smallestWalledCell;
};

/// The way from the table's plane towards the lamp, which hangs above the upper left of the screen.
inline constexpr glm::vec2 TOWARDS_LAMP{0.55F, 0.835F};
/// How far a shadow moves for each unit of height of what casts it.
inline constexpr glm::vec2 SHADOW_SLOPE{-0.44F, -0.67F};
/// The share of the light that a full shadow takes away.
inline constexpr float SHADOW_STRENGTH = 0.5F;

/// The height of the highest thing drawn on the table.
float HighestPoint(const Scene& _scene);
/// The same of the mat and of what stands on the table but the pieces.
float HighestProp(const Scene& _scene);

/// A scene and what all passes need to know about drawing it at one size.
struct Frame {
  Frame(const Scene& _scene, glm::ivec2 _size);

  /// How many pixels one unit of the world covers at a depth in front of the camera.
  [[nodiscard]] float PixelsPerUnit(float _depth) const { return focalPixels / _depth; }
  /// How deep in front of the camera the middle of the view meets a height.
  [[nodiscard]] float DepthOfLevel(float _z) const;
  /// 1 with anti-aliasing; so steep without it that an edge's coverage is all or nothing.
  [[nodiscard]] float EdgeSharpness() const;

  /// Binds a texture that lies flat at a height and repeats so often to a unit of the world.
  void BindFlat(const GlTexture& _texture, int _unit, GlTexture::Filter _filter, glm::vec2 _repeats,
                float _z) const;

  const Scene& scene;
  glm::ivec2 size;
  QualityPreset preset;
  glm::mat4 toClip;
  /// The shorter of a cell's two sides.
  float cellSize;
  /// A rectangle of the table around all that is in view: its least x and y, then its greatest.
  glm::vec4 footprint;

 private:
  float focalPixels;
};

}  // namespace piecemeal
