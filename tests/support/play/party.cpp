/*
 * Seats four players at one puzzle, lets them play by turns or all at once, and compares their
 * tables. Each public game starts with `SitDown` and ends with `GetUp`, so the same world serves
 * the next one. In `Race` each player's moves run as a `LockstepScript`, and one loop steps all
 * scripts and then runs a single shared frame. In the other games the players call `world.RunOn`
 * themselves.
 */
#include "support/play/party.h"

#include <algorithm>
#include <list>

#include "support/play/lockstep_script.h"
#include "support/play/random_player.h"

namespace piecemeal {

namespace {

/// Twice the app's own frame, which halves the work and still makes clicks and drags.
constexpr World::Duration FRAME = 50ms;

bool IsMoving(const PuzzlePlayer* _player) {
  return std::ranges::any_of(_player->Table().grid.Pieces(), &Piece::animated);
}

bool HasFinished(const PuzzlePlayer* _player) {
  return _player->IsAtTable() && _player->Table().Solved();
}

void RaceToTheEnd(PuzzlePlayer& _player, int _instanceID, int _seed, LockstepScript& _script) {
  constexpr int CONTESTED_PIECES = 10;
  constexpr double LEAVING_SHARE = 0.04;
  constexpr double RETURNING_SHARE = 0.1;

  // Whatever waits for a frame inside a move now yields instead, so the four scripts share each
  // frame rather than each running its own.
  _player.runFrame = [&_script] { _script.Yield(); };
  RandomPlayer random(_player, _seed, CONTESTED_PIECES,
                      [&_script](auto _press) { _script.YieldFor(std::move(_press)); });
  while (!HasFinished(&_player)) {
    random.MakeMove();
    _script.Yield();
    if (!random.Chance(LEAVING_SHARE)) continue;
    // The lambda may capture by reference: the owner runs it before this script gets its next
    // turn.
    _script.YieldFor([&] { _player.Leave(); });
    while (!random.Chance(RETURNING_SHARE)) _script.Yield();
    // Joins the same instance again, where the others may have played on or even finished.
    _script.YieldFor([&] { _player.GetPlay().join.JoinPuzzle(_instanceID); });
    _player.AwaitTable();
  }
}

}  // namespace

Party::Party() {
  for (const char* name : {"Ann", "Bob", "Cleo", "Dev"}) {
    // The deque keeps its elements in place as it grows, so these pointers stay valid. The order
    // matters too: the first player starts each game and the others join it.
    players.push_back(&seats.emplace_back(world, name));
  }
}

int Party::DropToReplayFrames() {
  constexpr int GIVE_UP = 100;
  SitDown({});
  // The watcher's frame comes before the mover's, which is the slower order.
  PuzzlePlayer& mover = *players.back();
  const Piece& moved = mover.At(2, 2);
  const Piece& watched = players.front()->At(2, 2);
  mover.Mouse().PickUp(moved.name);
  mover.Mouse().DragTo(glm::vec2(moved.position) / 2.0F);
  const glm::vec2 before = watched.position;
  mover.Mouse().Drop();

  int frames = 0;
  // Returns `GIVE_UP` if the watched piece does not move at all.
  for (; glm::vec2(watched.position) == before && frames < GIVE_UP; ++frames) world.RunFrame();
  GetUp();
  return frames;
}

int Party::PlayInTurns(int _seed, glm::ivec2 _size, int _maxMoves) {
  constexpr int CHOICE = 40;
  constexpr int FINAL_QUIET_FRAMES = 20;
  // The seed picks the options as well: 6 has rotation and the box, 4 only rotation, 3 only the
  // box, and 5 neither.
  SitDown({.size = _size, .rotatePieces = _seed % 2 == 0, .showBox = _seed % 3 == 0});

  std::vector<RandomPlayer> movers;
  for (PuzzlePlayer* player : players) {
    // Each player gets a seed of their own: game 7 uses 700 to 703.
    movers.emplace_back(*player, _seed * 100 + static_cast<int>(movers.size()), CHOICE,
                        [](auto _press) { _press(); });
  }
  const JigsawPuzzle& first = players.front()->Table();
  for (int turn = 0; turn < _maxMoves; ++turn) {
    const std::size_t next = turn % players.size();
    // Only the next player's table must be at rest, so that they do not reach for a gliding piece.
    // Other tables may still be catching up.
    AwaitRest({&players[next], 1}, 2);
    if (first.board.IsSolved() || first.score.GetPuzzleMoves() >= _maxMoves) break;
    movers[next].MakeMove();
  }
  // All tables must come to rest before they are compared, or moves still on their way would count
  // as differences.
  AwaitRest(players, FINAL_QUIET_FRAMES);

  // The first table is also compared with itself, which adds nothing, so the result lies between 0
  // and 3.
  const auto differing = std::ranges::count_if(
      players, [&](PuzzlePlayer* _player) { return DifferingPieces(first, _player->Table()) > 0; });
  GetUp();
  return static_cast<int>(differing);
}

Party::RaceResult Party::Race(int _seed, glm::ivec2 _size) {
  constexpr double MAX_DELAY = 0.2;
  constexpr World::Duration TIME_LIMIT = 10min;
  const int instanceID =
      SitDown({.size = _size, .rotatePieces = _seed % 2 == 0, .showBox = _seed % 3 == 0});

  ConsistantRandom random(_seed);
  std::list<LockstepScript> scripts;
  for (PuzzlePlayer* player : players) {
    // Each link gets its own delay of up to 0.2, drawn from the seed like the script's seed, so
    // that a race can be repeated.
    player->app.link.SetDelay(random.NextDouble() * MAX_DELAY);
    scripts.emplace_back([player, instanceID, seed = random.Next()](LockstepScript& _script) {
      RaceToTheEnd(*player, instanceID, seed, _script);
    });
  }

  RaceResult result;
  for (World::Duration passed{};
       passed < TIME_LIMIT && !std::ranges::all_of(scripts, &LockstepScript::Ended);
       passed += FRAME) {
    // Scripts step in seat order and only then does time pass. What a script throws leaves `Race`
    // here.
    for (LockstepScript& script : scripts) script.Step();
    world.RunOn(FRAME);
    result.mostDifferingPieces = std::max(result.mostDifferingPieces, MostDifferingPieces());
  }
  // A player who is away from the table when time runs out counts as unfinished, too.
  result.unfinishedTables =
      static_cast<int>(std::ssize(players) - std::ranges::count_if(players, HasFinished));
  // Unwinds scripts that ran out of time while their tables are still open, before `GetUp` takes
  // the players out.
  scripts.clear();
  GetUp();
  return result;
}

int Party::SitDown(const StartOptions& _options) {
  // Also replaces the `runFrame` that a race left behind, which refers to a script that no longer
  // exists.
  for (PuzzlePlayer* player : players) player->runFrame = [this] { world.RunOn(FRAME); };
  const InstanceRef instance = players.front()->Start(puzzleID, _options);
  for (PuzzlePlayer* guest : std::span(players).subspan(1)) guest->JoinByCode(instance->join_code);
  return instance->id;
}

void Party::GetUp() {
  for (PuzzlePlayer* player : players) {
    // A script cut short may have left a button or key down, which would carry over into the next
    // game.
    player->app.input.ReleaseAll();
    player->GetPlay().session.ExitPuzzle();
  }
  world.RunFor(1s, World::SLOW_FRAME);
  for (PuzzlePlayer* player : players) player->app.link.SetDelay(0);
}

void Party::AwaitRest(std::span<PuzzlePlayer* const> _players, int _quietFrames) {
  for (int quiet = 0; quiet < _quietFrames;) {
    world.RunOn(FRAME);
    // One moving piece starts the count again, so the quiet frames must follow each other without
    // a break.
    quiet = std::ranges::any_of(_players, IsMoving) ? 0 : quiet + 1;
  }
}

int Party::MostDifferingPieces() const {
  int most = 0;
  for (auto one = players.begin(); one != players.end(); ++one) {
    // Stops short of `one`, so each pair is compared once: six pairs for four players.
    for (auto other = players.begin(); other != one; ++other) {
      if (!(*one)->IsAtTable() || !(*other)->IsAtTable()) continue;
      most = std::max(most, DifferingPieces((*one)->Table(), (*other)->Table()));
    }
  }
  return most;
}

}  // namespace piecemeal
