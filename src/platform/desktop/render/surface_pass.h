#pragma once

#include "platform/desktop/render/frame.h"
#include "platform/desktop/render/painter.h"
#include "platform/desktop/render/shadow_map.h"

namespace piecemeal {

/// Draws what everything lies on: the felt mat and the wooden table around it. Both textures are
/// generated.
class SurfacePass {
 public:
  SurfacePass(Gl& _gl, Painter& _painter);

  /// Covers the whole view, and leaves blending on for what follows.
  void Draw(const Frame& _frame, const ShadowMap* _shadowMap);

 private:
  void Generate(GlTexture& _texture, const char* _shader);

  Gl& gl;
  Painter& painter;
  GlStrips band;
  GlStrips square;
  GlTexture wood;
  GlTexture felt;
  GlProgram plain;
  GlProgram shadowed;
};

}  // namespace piecemeal
