/*
 * Draws each figure by setting uniforms and drawing a ready-made strip: the unit square for a
 * panel, the band between two rectangles for a soft shape. Placement comes from the matrix alone,
 * so the vertices are never refilled.
 */
#include "platform/desktop/render/painter.h"

#include <glm/common.hpp>

namespace piecemeal {
namespace {

constexpr std::uint32_t WHITE_PIXEL = 0xFFFFFFFF;

}  // namespace

Painter::Painter(Gl& _gl)
    : gl(_gl),
      square(GlStrips::Square(_gl)),
      band(GlStrips::Frame(_gl)),
      white(_gl, {1, 1}, &WHITE_PIXEL),
      panel(_gl, "panel.vert", "panel.frag"),
      softShape(_gl, "soft_shape.vert", "soft_shape.frag") {}

void Painter::Draw(const Panel& _panel) {
  (_panel.texture != nullptr ? *_panel.texture : white).Bind(0, _panel.filter);
  panel.Use()
      .Set("uToClip", _panel.toClip)
      .Set("uTint", _panel.tint)
      .Set("uEdgeSharpness", _panel.edgeSharpness);
  square.Draw();
}

void Painter::Draw(const SoftShape& _shape) {
  // An empty shape's middle is not even rasterised.
  const glm::vec2 hole =
      _shape.fill > 0 ? glm::vec2() : _shape.halfSize - _shape.softness - _shape.cornerRadius;
  // With half size (10, 4), softness 2 and corner radius 3, an empty shape's hole comes to (5,
  // -1), and the clamp makes it (5, 0).
  softShape.Use()
      .Set("uToClip", _shape.toClip)
      .Set("uHalfSize", _shape.halfSize)
      .Set("uHole", glm::max(hole, 0.0F))
      .Set("uCornerRadius", _shape.cornerRadius)
      .Set("uSoftness", _shape.softness)
      .Set("uFill", _shape.fill)
      .Set("uColor", _shape.color);
  // The shape leaves no depths behind. Depth writes are on afterwards, even if they were off
  // before.
  gl.glDepthMask(GL_FALSE);
  band.Draw();
  gl.glDepthMask(GL_TRUE);
}

}  // namespace piecemeal
