#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/piece_grid.h"

namespace piecemeal {

/// A square picture of how densely pieces are scattered. It spans three boards each way, with the
/// board in its middle.
struct ScatterMap {
  /// A band around the board that thins out towards the edge of the map.
  [[nodiscard]] static ScatterMap Ring();

  int width = 0;
  /// From 0, no pieces, to 255; in rows from the bottom up.
  std::vector<std::uint8_t> density;
};

/// Where the pieces of a new puzzle lie. Players never exchange this: each works it out and must
/// get the very same bits, and saved states leave out the pieces that have not moved. Any change
/// here breaks those saved states.
class Scatter {
 public:
  struct Spot {
    glm::vec3 position{};
    float rotation = 0;
  };

  /// Draws the table of spots from the map, once for all puzzles.
  void InitializeScatter(const ScatterMap& _map);
  [[nodiscard]] int SpotCount() const { return static_cast<int>(spots.size()); }

  /// The position of an unturned piece and the angle by which it is then turned about its pivot.
  [[nodiscard]] Spot DetermineScatterPosition(const PieceGrid& _grid, glm::ivec2 _place) const;
  /// Puts a piece where it lies at the start of the puzzle.
  void PutOnSpot(const PieceGrid& _grid, Piece& _piece) const;
  /// Whether `PutOnSpot` would leave the piece about where it is.
  [[nodiscard]] bool LiesOnSpot(const PieceGrid& _grid, const Piece& _piece) const;

  /// Gives every instance of a puzzle a layout of its own.
  int instanceID = 0;

 private:
  std::vector<Spot> spots;
};

}  // namespace piecemeal
