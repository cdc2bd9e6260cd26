/*
 * Plays through the app's own input and features, and runs frames until the result is there.
 * Joining and starting both end in `AwaitTable`, and all waiting goes through `runFrame`, which a
 * caller can replace to share frames among players. `DifferingPieces` reduces two tables to
 * comparable lists to tell whether they agree.
 */
#include "support/play/puzzle_player.h"

#include <stdexcept>

#include "app/features/play_feature.h"
#include "app/features/scene_feature.h"
#include "engine/geometry.h"
#include "shell/navigator.h"

namespace piecemeal {

namespace {

/// Far more than the slowest join takes, whatever the length of a frame.
constexpr int MAX_JOIN_FRAMES = 3000;

/// On a full screen, a pointer that jumps to the edge would fling the view.
TestApp& LaunchInWindow(World& _world, const std::string& _username) {
  TestApp& app = _world.AddDevice(_username);
  app.Prefs().SetInt("FullScreen", 0);
  app.Prefs().Save();
  return _world.Launch(app);
}

/// For each piece, in reading order: the first piece of its group, or -1 when it is on the board.
std::vector<int> Standing(const JigsawPuzzle& _table) {
  constexpr int ON_BOARD = -1;
  std::vector<int> standing;
  // Group pointers mean nothing on another table, so each group is named by the index of its first
  // piece.
  std::unordered_map<const PieceList*, int> firstOfGroup;
  for (const Piece* piece : _table.grid.Pieces()) {
    const auto index = static_cast<int>(standing.size());
    // A loose piece gets its own index. With piece 2 placed and pieces 1 and 3 joined, four pieces
    // give 0, 1, -1, 1.
    standing.push_back(piece->IsPlaced() ? ON_BOARD
                       : piece->IsInGroup()
                           ? firstOfGroup.try_emplace(piece->group.get(), index).first->second
                           : index);
  }
  return standing;
}

}  // namespace

PuzzlePlayer::PuzzlePlayer(World& _world, const std::string& _username)
    : app(LaunchInWindow(_world, _username)), runFrame([&_world] { _world.RunFrame(); }) {}

Play& PuzzlePlayer::GetPlay() const { return *app.App().play; }

QorJigsaw& PuzzlePlayer::Table() const { return app.App().scene->table.jigsaw; }

ScriptedPlayer& PuzzlePlayer::Mouse() {
  // Compares the previous table with the present one and remembers the latter in one step. The
  // first call finds null and so makes a mouse.
  if (std::exchange(mouseTable, &Table()) != &Table()) {
    // Calls `runFrame` through `this`, so a replacement made later takes effect for an existing
    // mouse.
    mouse.emplace(Table(), app.input, [this] { runFrame(); });
  }
  return *mouse;
}

// Both are needed: an instance alone does not mean that the puzzle page is showing.
bool PuzzlePlayer::IsAtTable() const { return Instance() && app.CurrentPage() == PageId::Puzzle; }

Piece& PuzzlePlayer::At(int _column, int _row) const {
  Piece* piece = Table().grid.PlaceToPiece({_column, _row});
  if (piece == nullptr) throw std::runtime_error("The table has no such piece.");
  return *piece;
}

InstanceRef PuzzlePlayer::Start(int _puzzleID, const StartOptions& _options) {
  const InstanceRef before = Instance();
  GetPlay().entry.StartPuzzle(_puzzleID, _options.size, _options.rotatePieces, true,
                              _options.showBox, _options.open, false);
  // The puzzle that is open stays so until the web service has answered.
  if (before) runFrame();
  AwaitTable();
  return Instance();
}

void PuzzlePlayer::JoinByCode(const QString& _code) {
  GetPlay().entry.JoinPuzzleByCode(_code);
  // As in `Start`, a puzzle still open must go first, or `AwaitTable` would return at once with
  // the old table.
  runFrame();
  AwaitTable();
}

void PuzzlePlayer::Resume(int _instanceID) {
  GetPlay().join.JoinPuzzle(_instanceID);
  AwaitTable();
}

void PuzzlePlayer::AwaitTable() {
  for (int frame = 0; !IsAtTable(); ++frame) {
    // Counts frames, not time: 3000 of them are 75 s at 25 ms and 150 s at 50 ms.
    if (frame == MAX_JOIN_FRAMES) {
      throw std::runtime_error("The player gets no table. " + app.Dialog().toStdString());
    }
    runFrame();
  }
}

void PuzzlePlayer::Leave() const { app.GetShell().navigator.NavigateBack(); }

void PuzzlePlayer::OpenSortMenu() {
  constexpr float SPIRAL_TURN = 20;
  glm::vec2 point = Table().camera.Eye().viewport / 2.0F;
  // Walks outwards from the middle of the view in a spiral until no piece lies under the point.
  // Step 0 adds nothing, and step 3 goes 3 further at an angle of 60.
  for (int step = 0; Table().hand.GetPieceAtPosition(point) != nullptr; ++step) {
    point += glm::vec2(Rotation(static_cast<float>(step) * SPIRAL_TURN) * glm::vec2(step, 0));
  }
  app.input.MovePointer(point);
  // The press and the release each get a frame of their own.
  for (const bool down : {true, false}) {
    app.input.SetButton(MouseButton::Right, down);
    runFrame();
  }
}

void PuzzlePlayer::SelectBetween(glm::vec2 _from, glm::vec2 _to) {
  app.input.SetKey(Key::LeftShift, true);
  app.input.MovePointer(_from);
  app.input.SetButton(MouseButton::Left, true);
  app.input.MovePointer(_to);
  app.input.SetButton(MouseButton::Left, false);
  while (app.input.HasPendingEvents()) runFrame();
  // Shift is let go only after the queued events are used up, so that the whole drag is handled
  // with the key down.
  app.input.SetKey(Key::LeftShift, false);
  runFrame();
}

int DifferingPieces(const JigsawPuzzle& _table, const JigsawPuzzle& _other) {
  const std::vector<int> here = Standing(_table);
  const std::vector<int> there = Standing(_other);
  // Tables of different sizes cannot be matched piece by piece, so every piece of the larger one
  // counts.
  if (here.size() != there.size()) return static_cast<int>(std::max(here.size(), there.size()));
  int differing = 0;
  // When pieces 0 and 1 are joined on one table only, the lists start 0, 0 and 0, 1. That counts
  // as one difference, since the first of a group keeps its own index.
  for (std::size_t i = 0; i < here.size(); ++i) differing += here[i] != there[i] ? 1 : 0;
  return differing;
}

}  // namespace piecemeal
