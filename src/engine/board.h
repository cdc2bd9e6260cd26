#pragma once

#include <functional>

#include "base/task.h"
#include "engine/piece_grid.h"
#include "engine/score.h"
#include "engine/table_hooks.h"

namespace piecemeal {

/// Puts pieces in their places, where they stay until the next build, and notices when the puzzle
/// is solved.
class Board {
 public:
  /// `_letGo` ends whatever claim there is on a piece that is about to be placed.
  Board(PieceGrid& _grid, const Score& _score, TableHooks& _hooks, const FrameClock& _clock,
        TaskScope& _tasks, std::function<void(Piece&)> _letGo)
      : grid(_grid),
        score(_score),
        hooks(_hooks),
        clock(_clock),
        tasks(_tasks),
        letGo(std::move(_letGo)) {}

  /// Places a piece at once and without a word, as when a saved state is restored.
  void PlacePiece(Piece& _piece);
  /// Places a piece and its group. They count as placed at once and take a moment to settle.
  void PlacePieceAndConnected(Piece& _piece);
  /// Places every piece that is still on the table, even out of a hand: another player finished the
  /// puzzle.
  void CompletePuzzle();
  void PlaceEachPieceInPosition();

  /// Reports the solved puzzle, unless that has been done.
  void CheckIfPuzzleSolved();
  /// Takes the board as it is for solved or not, without reporting it: after a build or a restored
  /// state.
  void NoteIfPuzzleSolved() { puzzleSolved = IsFull(); }
  [[nodiscard]] bool IsSolved() const { return puzzleSolved; }
  /// The share of the pieces that is placed, in percent.
  [[nodiscard]] float PuzzleProgress() const;

 private:
  [[nodiscard]] bool IsFull() const;
  void Claim(Piece& _piece);
  void Seat(Piece& _piece) const;
  /// Raises the piece over its place while it turns upright, then lowers it. The followers keep
  /// formation with it.
  Task AnimatePlacement(Piece* _piece, PieceList _followers);

  PieceGrid& grid;
  const Score& score;
  TableHooks& hooks;
  const FrameClock& clock;
  TaskScope& tasks;
  std::function<void(Piece&)> letGo;
  bool puzzleSolved = false;
};

}  // namespace piecemeal
