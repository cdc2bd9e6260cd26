#pragma once

#include <optional>

#include "platform/desktop/render/frame.h"

namespace piecemeal {

/// The effects of the camera's lens and shutter: depth of field, motion blur and vignette. While
/// any is on, the table is drawn into textures first and reaches the screen through them.
class LensPass {
 public:
  explicit LensPass(Gl& _gl);

  /// Directs drawing into the textures. False, with nothing bound, when no effect is on.
  bool Begin(const Frame& _frame);
  /// After a successful `Begin`: draws the result into a framebuffer, which stays bound.
  void Finish(const Frame& _frame, GLuint _framebuffer);

  /// Whether the last frame showed the camera moving.
  [[nodiscard]] bool IsSmeared() const { return smeared; }

 private:
  /// A texture that can be drawn into.
  struct Canvas {
    Canvas(Gl& _gl, glm::ivec2 _size, const GlTexture* _depth)
        : color(_gl, _size), target(_gl, color, _depth) {}

    GlTexture color;
    GlTarget target;
  };

  struct Buffers {
    Buffers(Gl& _gl, glm::ivec2 _size);

    GlTexture depth;
    Canvas sharp;
    Canvas halfBlurred;
    Canvas blurred;
  };

  void Blur(const GlTexture& _source, const Canvas& _canvas, float _radius);

  Gl& gl;
  GlStrips square;
  GlProgram blur;
  GlProgram still;
  GlProgram moving;
  std::optional<Buffers> buffers;
  std::optional<SceneCamera> previousCamera;
  bool smeared = false;
};

}  // namespace piecemeal
