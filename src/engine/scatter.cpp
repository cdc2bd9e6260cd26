/*
 * Spreads loose pieces around the board in a way that every player's table can repeat.
 * InitializeScatter turns a density map into a list of spots, using a fixed seed, and a piece
 * finds its spot from its column, its row and the instance id. The list must be filled before a
 * spot is asked for, since the index is a remainder by its length. LiesOnSpot repeats the
 * placement on a scratch piece to tell whether the real one has moved.
 */
#include "engine/scatter.h"

#include <algorithm>
#include <cstdlib>

#include <glm/geometric.hpp>

#include "base/consistant_random.h"
#include "base/log.h"
#include "engine/geometry.h"
#include "engine/groups.h"

namespace piecemeal {
namespace {

// The seed, the sample counts and the strides below all decide where spots lie. Saved texts omit
// pieces on their spots, so a change here would restore those pieces elsewhere.
constexpr int SEED = 587565;
constexpr int SAMPLES = 300;
constexpr int BOARDS_ACROSS = 3;
constexpr float MAX_SPOTS_PER_SAMPLE = 16;
constexpr float MAX_DENSITY = 255;
constexpr float SPACING = 0.01F;
constexpr float BASE_HEIGHT = 0.024F;
constexpr float HEIGHT_RANGE = BASE_HEIGHT / 5;

constexpr std::uint32_t COLUMN_STRIDE = 321;
constexpr std::uint32_t ROW_STRIDE = 777;
constexpr std::uint32_t INSTANCE_STRIDE = 687;

constexpr float SPOT_DISTANCE_TOLERANCE = 0.01F;
constexpr float SPOT_ANGLE_TOLERANCE = 5;

// The result is a share of the board, where 0 to 1 spans the board itself: sample 0 gives -1 and
// sample 299 gives 1.99. A full jitter equals one sample step, 3 / 300 = 0.01.
float Coordinate(int _sample, float _jitter) {
  return static_cast<float>(BOARDS_ACROSS * _sample) / SAMPLES - 1 + _jitter * SPACING;
}

}  // namespace

ScatterMap ScatterMap::Ring() {
  // In pixels from the edge of the board, which is a hundred pixels across.
  constexpr int CLEARANCE = 12;
  constexpr int DENSE_BAND = 60;
  constexpr int SPARSE_BAND = 90;
  constexpr std::uint8_t DENSE = 64;
  constexpr std::uint8_t SPARSE = 32;
  // Counts whole pixels outside the board along one axis: pixel 100 gives 0, pixel 99 gives 1 and
  // pixel 0 gives 100.
  const auto beyondBoard = [](int _pixel) {
    return std::max(0, (std::abs(2 * _pixel + 1 - SAMPLES) - SAMPLES / BOARDS_ACROSS + 1) / 2);
  };

  ScatterMap map{.width = SAMPLES, .density = {}};
  for (int y = 0; y < SAMPLES; ++y) {
    for (int x = 0; x < SAMPLES; ++x) {
      // Squares are compared, which avoids a root and rounds the corners of the ring.
      const int squared = beyondBoard(x) * beyondBoard(x) + beyondBoard(y) * beyondBoard(y);
      const bool inRing = squared > CLEARANCE * CLEARANCE && squared <= SPARSE_BAND * SPARSE_BAND;
      const std::uint8_t density = squared <= DENSE_BAND * DENSE_BAND ? DENSE : SPARSE;
      map.density.push_back(inRing ? density : 0);
    }
  }
  return map;
}

void Scatter::InitializeScatter(const ScatterMap& _map) {
  // Every draw and the shuffle share this generator, so their number and order must stay the same
  // for the spots to match between players.
  ConsistantRandom random(SEED);
  const auto draw = [&random] { return static_cast<float>(random.NextDouble()); };

  spots.clear();
  for (int i = 0; i < SAMPLES; ++i) {
    for (int j = 0; j < SAMPLES; ++j) {
      // The row is rounded down before it is multiplied by the width. For a map 150 wide, i = 3
      // and j = 5 give 1 * 150 + 2 = 152. The map is read as square, and at() throws if it is too
      // short.
      const int pixel = i * _map.width / SAMPLES * _map.width + j * _map.width / SAMPLES;
      const float density =
          static_cast<float>(_map.density.at(static_cast<std::size_t>(pixel))) / MAX_DENSITY;
      // The fraction is dropped: density 64 gives 4 spots, 32 gives 2, and anything below 16 gives
      // none.
      for (int count = static_cast<int>(density * MAX_SPOTS_PER_SAMPLE); count > 0; --count) {
        Spot& spot = spots.emplace_back();
        spot.position.x = Coordinate(j, draw());
        spot.position.y = Coordinate(i, draw());
        spot.position.z = HEIGHT_RANGE * draw() + BASE_HEIGHT;
        spot.rotation = draw() * FULL_TURN;
      }
    }
  }
  Log::Info("InitializeScatter() totalCount: {}", spots.size());

  // Until this shuffle the spots follow the map row by row, so nearby indices would mean nearby
  // spots.
  for (int k = 0; k < SpotCount() - 1; ++k) {
    std::iter_swap(spots.begin() + k, spots.begin() + k + random.Next(SpotCount() - k));
  }
}

Scatter::Spot Scatter::DetermineScatterPosition(const PieceGrid& _grid, glm::ivec2 _place) const {
  // The sum wraps for large instance ids. Read as unsigned, it still gives every player the same
  // index.
  const std::uint32_t sum = COLUMN_STRIDE * static_cast<std::uint32_t>(_place.x - 1) +
                            ROW_STRIDE * static_cast<std::uint32_t>(_place.y - 1) +
                            INSTANCE_STRIDE * static_cast<std::uint32_t>(instanceID);
  const Spot& spot = spots[sum % spots.size()];
  // Half a cell is added because the map tells where the middle of a piece goes.
  const auto along = [](float _share, float _board, float _cell) {
    // On a board 2 wide with cells of 0.5, a share of 0.5 gives -0.75 + 1 = 0.25. The piece
    // extends half a cell back from there, so its middle is at 0.
    return (_cell - _board) / 2 + _share * _board;
  };
  return {{along(spot.position.x, _grid.BoardSize().x, _grid.CellSize().x),
           along(spot.position.y, _grid.BoardSize().y, _grid.CellSize().y), 2 * spot.position.z},
          spot.rotation};
}

void Scatter::PutOnSpot(const PieceGrid& _grid, Piece& _piece) const {
  const Spot spot = DetermineScatterPosition(_grid, _piece.place);
  _piece.position = spot.position;
  // Cleared even when pieces cannot be turned, so that no angle is left from before.
  _piece.angle = 0;
  if (_grid.rotatePieces) RotatePiece(_grid, _piece, spot.rotation);
}

bool Scatter::LiesOnSpot(const PieceGrid& _grid, const Piece& _piece) const {
  Piece untouched(_piece.name);
  untouched.place = _piece.place;
  PutOnSpot(_grid, untouched);
  // Height is left out, so a piece at another level still counts as lying on its spot.
  return glm::distance(glm::vec2(untouched.position), glm::vec2(_piece.position)) <=
             SPOT_DISTANCE_TOLERANCE &&
         (!_grid.rotatePieces ||
          std::abs(TurnBetween(untouched.angle, _piece.angle)) <= SPOT_ANGLE_TOLERANCE);
}

}  // namespace piecemeal
