#pragma once

#include <optional>

#include "platform/desktop/render/frame.h"

namespace piecemeal {

/// The effects of the camera's lens and shutter: depth of field, motion blur and vignette. While a
/// blur shows, the table is drawn into textures first and reaches the screen through them. A frame
/// that nothing blurs, because the camera stands still and all that is in view lies in focus, is
/// drawn straight into its framebuffer, and the vignette shades it there.
class LensPass {
 public:
  explicit LensPass(Gl& _gl);

  /// Directs drawing into the textures when the frame needs them. False, with nothing bound,
  /// otherwise.
  bool Begin(const Frame& _frame);
  /// After `Begin`, and after the table has been drawn: finishes the picture in a framebuffer,
  /// which stays bound.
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
    /// The same picture without its depths, for a frame that the focus leaves sharp: the motion
    /// blur then takes the depths of the mat's plane, which are never far off.
    GlTarget sharpAlone;
    Canvas halfBlurred;
    Canvas blurred;
  };

  void Blur(const GlTexture& _source, const Canvas& _canvas, float _radius);
  void Shade(const Frame& _frame);

  Gl& gl;
  GlStrips square;
  GlProgram blur;
  /// By whether the picture is smeared, then by whether it is defocused.
  GlProgram lenses[2][2];
  GlProgram vignette;
  std::optional<Buffers> buffers;
  std::optional<SceneCamera> previousCamera;
  /// The camera of the frame before this one.
  SceneCamera cameraBefore;
  bool throughTextures = false;
  bool smeared = false;
  bool defocused = false;
};

}  // namespace piecemeal
