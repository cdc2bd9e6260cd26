/*
 * Times the building, restoring, resting and dragging of a table, and reports each as milliseconds
 * and as a multiple of the floor, the time of one textured quad. TableBench calls
 * MeasureTableDrawing first, because it gives that floor and the list of figures to which the rest
 * are added. Peak memory is read last, so that it covers the runs before it.
 */
#include <functional>
#include <stdexcept>

#include <sys/resource.h>

#include "engine/geometry.h"
#include "figures.h"
#include "support/table/headless_table.h"
#include "table_drawing.h"

namespace piecemeal {
namespace {

constexpr glm::ivec2 LARGEST(67, 30);
// 500 pieces against the 2010 of LARGEST, so about a quarter.
constexpr glm::ivec2 QUARTER(25, 20);
constexpr int DRAGGED_PIECES = 1500;
constexpr int BUILDS = 15;
constexpr int FRAMES = 400;
constexpr double KILOBYTES_PER_MEGABYTE = 1024;

/// `_sample` returns the milliseconds of one run.
double MedianOf(int _runs, const std::function<double(int)>& _sample) {
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(_runs));
  for (int run = 0; run < _runs; ++run) samples.push_back(_sample(run));
  return Median(std::move(samples));
}

struct BuildTimes {
  double largest = 0;
  double quarter = 0;
};

/// Each on a new table, which has no pieces to take back from its cache. The two sizes take turns,
/// so that a slow spell of the machine, which can last for several builds, weighs on both alike.
BuildTimes BuildMilliseconds() {
  std::vector<double> largest;
  std::vector<double> quarter;
  for (int run = 0; run < BUILDS; ++run) {
    for (auto [size, samples] : {std::pair(LARGEST, &largest), std::pair(QUARTER, &quarter)}) {
      HeadlessTable table;
      samples->push_back(Milliseconds([&] { table.Build(size, run); }));
    }
  }
  return {Median(std::move(largest)), Median(std::move(quarter))};
}

/// With just over half the pieces placed, all the others are listed.
double RestoreMilliseconds() {
  HeadlessTable table;
  table.Build(LARGEST);
  for (Piece* piece : table.grid.Pieces()) {
    // 30 / 2 is 15, so rows 0 to 15 pass: 16 rows of 67, or 1072 of the 2010 pieces.
    if (piece->place.y <= LARGEST.y / 2) table.board.PlacePiece(*piece);
  }
  const std::string state = table.StateToJSON();
  return MedianOf(BUILDS, [&](int) {
    // Built anew outside the clock, so that no run restores onto the result of the one before.
    table.Build(LARGEST);
    return Milliseconds([&] {
      if (!table.JSONToState(state)) throw std::runtime_error("The state was not restored");
    });
  });
}

double RestMilliseconds() {
  HeadlessTable table;
  table.Build(LARGEST);
  table.RunFor(1);
  return MedianOf(FRAMES, [&](int) { return Milliseconds([&] { table.RunFrame(); }); });
}

// Merges 1500 of the 2010 pieces into the leader's group, so that one pick-up holds about three
// quarters of the table.
double DragMilliseconds() {
  HeadlessTable table;
  table.Build(LARGEST);
  Piece& leader = *table.grid.PlaceToPiece(LARGEST / 2);
  for (const Piece* piece : std::span(table.grid.Pieces()).first(DRAGGED_PIECES))
    MergeGroups(leader, *piece);
  leader.position = {0, 0, PLACED_LEVEL};
  table.RunFor(1);
  if (!table.player.PickUp(leader.name)) throw std::runtime_error("The group was not picked up");

  const glm::vec2 screen = table.app.scene.camera.viewport;
  return MedianOf(FRAMES, [&](int _frame) {
    // The angle follows the frame number, so the pointer goes to another spot around the middle
    // before each timed frame and the drag does not come to rest.
    table.app.input.MovePointer(screen / 2.0F +
                                glm::vec2(Rotation(static_cast<float>(_frame)) * (screen / 6.0F)));
    return Milliseconds([&] { table.RunFrame(); });
  });
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux counts ru_maxrss in kilobytes, as the highest value since the process began; it never
  // falls, so 524288 gives 512 MB.
  return static_cast<double>(usage.ru_maxrss) / KILOBYTES_PER_MEGABYTE;
}

}  // namespace

Figures TableBench(int& _argc, char** _argv) {
  auto [floor, figures] = MeasureTableDrawing(_argc, _argv);
  const BuildTimes builds = BuildMilliseconds();
  const Figures times = {{"step_rest", RestMilliseconds()},
                         {"step_drag", DragMilliseconds()},
                         {"build", builds.largest},
                         {"restore", RestoreMilliseconds()}};
  for (const auto& [name, milliseconds] : times) {
    figures.emplace_back(name + "_ms", milliseconds);
    figures.emplace_back(name + "_over_floor", milliseconds / floor);
  }
  // There are 4.02 times as many pieces (2010 / 500), so a value near 4 means that build time
  // grows in step with the pieces, and a clearly higher one that it grows faster.
  figures.emplace_back("build_growth", builds.largest / builds.quarter);
  figures.emplace_back("peak_rss_mb", PeakMegabytes());
  return figures;
}

}  // namespace piecemeal
