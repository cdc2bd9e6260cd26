#pragma once

#include <optional>

#include "engine/piece_grid.h"
#include "platform/scene.h"

namespace piecemeal {

/// Reads the colours of the puzzle's picture, for the colour sort. Colours are sRGB, 0 to 1.
class PictureColors {
 public:
  PictureColors(PieceGrid& _grid, const Scene& _scene) : grid(_grid), scene(_scene) {}

  /// The colour printed on the piece, or on the lid of the box, under a screen point.
  [[nodiscard]] std::optional<glm::vec3> SampleColor(glm::vec2 _screenPoint) const;
  /// Whether a noticeable part of the piece has about this colour.
  [[nodiscard]] bool Shows(const Piece& _piece, glm::vec3 _color) const;

  /// Whether a press samples a colour instead of picking a piece up.
  bool samplingColor = false;

 private:
  /// Where a point of a piece's cell is in the picture. Both run from (0, 0) at the top left to (1,
  /// 1).
  [[nodiscard]] glm::vec2 DetermineImageCoords(const Piece& _piece, glm::vec2 _cellPoint) const;

  PieceGrid& grid;
  const Scene& scene;
};

}  // namespace piecemeal
