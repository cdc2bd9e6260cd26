#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/piece_shapes.h"

namespace piecemeal {

/// One picture with a tile for every piece shape. It stores distances to the outline instead of
/// "in" and "out", so that the same texels give a crisp edge at any zoom, the bevel and a soft
/// shadow.
class ShapeMask {
 public:
  static constexpr int TILES_PER_SIDE = 15;
  static constexpr int TILE_TEXELS = 128;
  static constexpr int SIDE_TEXELS = TILES_PER_SIDE * TILE_TEXELS;
  /// A tile shows the cell and this much around it.
  static constexpr float TILE_MARGIN = 0.5F;
  static constexpr float TILE_CELLS = 1 + 2 * TILE_MARGIN;
  static constexpr float TEXELS_PER_CELL = TILE_TEXELS / TILE_CELLS;
  /// The distances, in cells, at which the two distance channels saturate.
  static constexpr float FINE_RANGE = 0.0625F;
  static constexpr float WIDE_RANGE = 0.25F;

  /// Each channel maps -1..1 to 0..255. Distances are positive inside the piece.
  struct Texel {
    std::uint8_t fineDistance;
    /// The direction in which the nearest stretch of the outline faces.
    std::uint8_t outwardX;
    std::uint8_t outwardY;
    std::uint8_t wideDistance;
  };

  /// The smallest rectangle around an outline.
  struct Bounds {
    glm::vec2 min;
    glm::vec2 max;
  };

  ShapeMask();

  /// Row by row from the top. The tiles follow each other in the same way, by the index of their
  /// shapes.
  [[nodiscard]] const std::vector<Texel>& Texels() const { return texels; }
  [[nodiscard]] static Bounds OutlineBounds(PieceShape _shape);

 private:
  std::vector<Texel> texels;
};

}  // namespace piecemeal
