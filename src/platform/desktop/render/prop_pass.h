/*
 * Declares the pass for the box, the finished image and the markers, which holds the box's
 * textures and the pin's program between frames.
 */
#pragma once

#include "platform/desktop/render/frame.h"
#include "platform/desktop/render/painter.h"
#include "platform/desktop/render/picture_texture.h"

namespace piecemeal {

/// Draws the things on the table that are not pieces.
class PropPass {
 public:
  PropPass(Gl& _gl, Painter& _painter);

  void DrawBox(const Frame& _frame, const SceneBox& _box);
  void DrawFinishedImage(const Frame& _frame, const SceneOverlay& _overlay,
                         const GlTexture& _picture);
  void DrawMarker(const Frame& _frame, const SceneMarker& _marker);

 private:
  // Borrowed: the renderer declares it ahead of this pass, so it is destroyed later.
  Painter& painter;
  PictureTexture boxTop;
  PictureTexture boxSide1;
  PictureTexture boxSide2;
  GlStrips square;
  GlProgram pin;
};

}  // namespace piecemeal
