#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "play/play.h"
#include "support/app/world.h"
#include "support/table/scripted_player.h"

namespace piecemeal {

/// What the start page would offer.
struct StartOptions {
  glm::ivec2 size{4, 3};
  bool rotatePieces = false;
  bool showBox = false;
  bool open = false;
};

/// Somebody who plays puzzles in a whole app. Whatever does not come about throws
/// `std::runtime_error`.
class PuzzlePlayer {
 public:
  /// Launches an app for a user of that name.
  PuzzlePlayer(World& _world, const std::string& _username);
  PuzzlePlayer(const PuzzlePlayer&) = delete;

  Play& GetPlay() const;
  QorJigsaw& Table() const;
  ScriptedPlayer& Mouse();
  /// Null outside a puzzle.
  const InstanceRef& Instance() const { return GetPlay().current.Instance(); }
  bool IsAtTable() const;
  /// The piece in that column and row, counted from 1.
  Piece& At(int _column, int _row) const;

  // These return when the player is at the table.
  InstanceRef Start(int _puzzleID, const StartOptions& _options = {});
  void JoinByCode(const QString& _code);
  void Join(const PuzzlePlayer& _player) { JoinByCode(_player.Instance()->join_code); }
  void Resume(int _instanceID);
  void AwaitTable();

  /// Presses the back button.
  void Leave() const;
  /// Drops the piece of that column and row onto its place.
  void Place(int _column, int _row) { Mouse().DropInPlace(At(_column, _row).name); }
  /// Right-clicks some bare table.
  void OpenSortMenu();
  /// Drags a box between two screen points with the Shift key down.
  void SelectBetween(glm::vec2 _from, glm::vec2 _to);

  TestApp& app;
  /// How this player lets time pass. A frame of the whole world, unless it is replaced.
  std::function<void()> runFrame;

 private:
  std::optional<ScriptedPlayer> mouse;
  /// The table that `mouse` was made for: an app that is restarted has a new one.
  const QorJigsaw* mouseTable = nullptr;
};

/// The pieces that are placed on one table and not on the other, or are in other groups there.
int DifferingPieces(const JigsawPuzzle& _table, const JigsawPuzzle& _other);

}  // namespace piecemeal
