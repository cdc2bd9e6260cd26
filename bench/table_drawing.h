#pragma once

#include <QImage>
#include <QOpenGLTexture>
#include <QOpenGLTextureBlitter>

#include "figures.h"

namespace piecemeal {

/// Random texels, a piece of 30 by 30 for each cell of the largest grid: a picture that no cache or
/// compression flatters.
QImage NoisePicture();

/// A picture, mipmapped in the usual way, over the whole of the bound framebuffer: what the table
/// is measured against. Make, draw and destroy it with one context current.
class FloorQuad {
 public:
  explicit FloorQuad(const QImage& _picture);

  void Draw();

 private:
  QOpenGLTexture texture;
  QOpenGLTextureBlitter blitter;
};

struct DrawingFigures {
  /// The median time to draw and finish one textured quad over the whole view.
  double floorMilliseconds = 0;
  Figures figures;
};

/// Draws a table of 67 by 30 pieces at 1280 by 720, both freshly scattered and half solved, at the
/// nearest, the default and the farthest zoom, and reports the worst of the six. It makes its own
/// Qt application and OpenGL context: on the X display if there is one, and else through EGL
/// without any surface.
DrawingFigures MeasureTableDrawing(int& _argc, char** _argv);

}  // namespace piecemeal
