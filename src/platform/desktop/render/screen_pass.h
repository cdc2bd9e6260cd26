#pragma once

#include <map>
#include <string>

#include "platform/desktop/render/frame.h"
#include "platform/desktop/render/painter.h"

namespace piecemeal {

/// Draws what sticks to the screen, untouched by the lens effects: name labels and the selection
/// box.
class ScreenPass {
 public:
  ScreenPass(Gl& _gl, Painter& _painter) : gl(_gl), painter(_painter) {}

  void Draw(const Frame& _frame);

 private:
  const GlTexture& LabelTexture(const std::string& _text);

  Gl& gl;
  Painter& painter;
  /// Pixels to a unit of the camera's viewport, at which the textures were lettered.
  float density = 0;
  std::map<std::string, GlTexture> labelTextures;
};

}  // namespace piecemeal
