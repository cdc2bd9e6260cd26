/*
 * Plays a fixed series of games through one Party on Qt's offscreen platform and returns what it
 * reports as four figures. The drop-to-replay figure comes first, then one game in turns on each
 * grid, then the races, which all share one grid and differ by seed.
 */
#include <QGuiApplication>
#include <algorithm>
#include <array>

#include "base/log.h"
#include "figures.h"
#include "support/play/party.h"

namespace piecemeal {

namespace {

constexpr int MAX_MOVES = 200;
constexpr glm::ivec2 RACE_GRID(10, 8);
constexpr int RACES = 20;

/// One game each, from the coarsest grid to the finest.
constexpr auto TURN_GRIDS = std::to_array<glm::ivec2>({
    {4, 3},   {3, 4},   {5, 4},   {6, 4},   {6, 5},   {7, 5},   {8, 6},
    {6, 9},   {9, 7},   {10, 8},  {12, 8},  {20, 6},  {14, 10}, {16, 12},
    {20, 14}, {24, 18}, {30, 20}, {40, 25}, {67, 30}, {80, 25},
});

}  // namespace

Figures PlayBench(int& _argc, char** _argv) {
  // Qt picks its platform plugin while the application is constructed, so this has to be set
  // before.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(_argc, _argv);
  // Four apps have a lot to say about forty games.
  Log::Redirect([](Log::Level _level, std::string_view _line) {
    if (_level >= Log::Level::Warning) fmt::print(stderr, "{}\n", _line);
  });

  Party party;
  const int dropToReplay = party.DropToReplayFrames();

  int differing = 0;
  // The seed follows the place in the list: {4, 3} gets seed 1 and {3, 4} seed 2. A grid inserted
  // in the middle shifts the seeds of all that follow.
  for (int seed = 1; const glm::ivec2 grid : TURN_GRIDS) {
    differing += party.PlayInTurns(seed++, grid, MAX_MOVES);
  }

  Party::RaceResult races;
  for (int seed = 1; seed <= RACES; ++seed) {
    const Party::RaceResult race = party.Race(seed, RACE_GRID);
    races.unfinishedTables += race.unfinishedTables;
    // Unfinished tables add up, but here the worst race counts: 2, 0 and 5 give 5.
    races.mostDifferingPieces = std::max(races.mostDifferingPieces, race.mostDifferingPieces);
  }

  return {{"drop_to_replay_frames", dropToReplay},
          {"tables_differing_in_turns", differing},
          {"tables_unfinished_in_races", races.unfinishedTables},
          {"most_pieces_differing_in_races", races.mostDifferingPieces}};
}

}  // namespace piecemeal
