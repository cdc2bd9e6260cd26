#pragma once

#include "platform/desktop/render/gl_objects.h"

namespace piecemeal {

/// Draws the two flat figures that the box, the labels and all loose shadows are made of. Colours
/// are premultiplied.
class Painter {
 public:
  /// A textured rectangle with smooth edges.
  struct Panel {
    /// From the square (0, 0) to (1, 1), which are also the texture's coordinates.
    glm::mat4 toClip;
    /// Null for a plain panel.
    const GlTexture* texture = nullptr;
    GlTexture::Filter filter = GlTexture::Filter::BLENDED_MIPMAPS;
    glm::vec4 tint{1};
    float edgeSharpness = 1;
  };

  /// A rounded rectangle about the origin, strongest on its outline.
  struct SoftShape {
    glm::mat4 toClip;
    glm::vec2 halfSize{};
    float cornerRadius = 0;
    /// How far from the outline it has faded.
    float softness = 0;
    /// The strength that it keeps inside.
    float fill = 1;
    glm::vec4 color{};
  };

  explicit Painter(Gl& _gl);

  void Draw(const Panel& _panel);
  void Draw(const SoftShape& _shape);

 private:
  Gl& gl;
  GlStrips square;
  GlStrips band;
  GlTexture white;
  GlProgram panel;
  GlProgram softShape;
};

}  // namespace piecemeal
