#pragma once

#include "figures.h"

namespace piecemeal {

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
