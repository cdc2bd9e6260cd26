#pragma once

#include <optional>

#include "platform/desktop/render/frame.h"

namespace piecemeal {

/// The effects of the camera's lens and shutter: depth of field, motion blur and vignette. The
/// table is always drawn into this pass's texture, and reaches the screen through one full-screen
/// pass that applies whichever effects the frame needs. That pass has to copy every pixel anyway,
/// so an effect costs only its own look-ups, and a window can show the same picture again without
/// the table being drawn again.
class LensPass {
 public:
  explicit LensPass(Gl& _gl);

  /// Once a frame, before anything is drawn, with the frame as it is seen: makes the texture of
  /// the frame's size, and works out what the frame needs of the lens.
  void Begin(const Frame& _frame);
  /// After `Begin`: directs drawing into the texture, for the frame as it is drawn, which may be
  /// seen from a camera a fraction of a pixel beside the one that it is shown through. The picture
  /// of the frame before is first moved by `_shift` pixels, where the pan has taken it.
  void Open(const Frame& _drawn, glm::ivec2 _shift);
  /// After `Open`, and after the table has been drawn: does what the focus blur needs beforehand.
  void Finish();
  /// After `Finish`, as often as the picture is needed: fills the bound framebuffer's viewport, of
  /// the frame's size, with the picture as the lens shows it.
  void Show(const Frame& _frame);

  /// Whether the last frame showed the camera moving.
  [[nodiscard]] bool IsSmeared() const { return smeared; }
  /// After `Begin`: whether the focus blurs some of what is in view.
  [[nodiscard]] bool IsDefocused() const { return defocused; }
  /// After `Begin`: whether the texture still holds the picture of the frame before, and all that
  /// this frame needs of it, so that drawing over part of it gives the whole picture.
  [[nodiscard]] bool Kept() const { return kept; }

 private:
  /// A texture that can be drawn into.
  struct Canvas {
    Canvas(Gl& _gl, glm::ivec2 _size) : color(_gl, _size), target(_gl, color) {}

    GlTexture color;
    GlTarget target;
  };

  /// The table's picture, which also records depths while the focus needs them.
  struct Picture {
    Picture(Gl& _gl, glm::ivec2 _size, const GlTexture& _depth)
        : canvas(_gl, _size), withDepths(_gl, canvas.color, &_depth) {}

    Canvas canvas;
    GlTarget withDepths;
  };

  struct Buffers {
    Buffers(Gl& _gl, glm::ivec2 _size);

    GlTexture depth;
    /// The picture, and one that it is moved into as the camera pans, by turns. Without depths,
    /// for a frame that the focus leaves sharp, the motion blur takes the depths of the mat's
    /// plane, which are never far off.
    Picture pictures[2];
    int current = 0;
    Canvas halfBlurred;
    Canvas blurred;
  };

  void Blur(const GlTexture& _source, const Canvas& _canvas, float _radius);
  [[nodiscard]] Picture& Current() { return buffers->pictures[buffers->current]; }
  /// Whether the camera's motion since the frame before moves any point in view by a pixel or more
  /// in the picture: below that, each of the blur's look-ups lands in the pixel itself.
  [[nodiscard]] bool Moves(const Frame& _frame) const;

  Gl& gl;
  GlStrips square;
  GlProgram blur;
  /// By whether the picture is smeared, then by whether it is defocused.
  GlProgram lenses[2][2];
  std::optional<Buffers> buffers;
  std::optional<SceneCamera> previousCamera;
  /// The camera of the frame before this one.
  SceneCamera cameraBefore;
  /// The way to the clip space of the camera that the picture was drawn from.
  glm::mat4 drawnToClip{};
  bool smeared = false;
  bool defocused = false;
  bool kept = false;
};

}  // namespace piecemeal
