#pragma once

#include <functional>

#include "base/consistant_random.h"
#include "support/play/puzzle_player.h"

namespace piecemeal {

/// Makes the moves of a player by chance: most of them useful, some of them not.
class RandomPlayer {
 public:
  /// Presses a button of the app, as opposed to using the pointer on the table.
  using Press = std::function<void(std::function<void()>)>;

  /// It chooses among the first `_choice` pieces that are left, so players with the same small
  /// number keep reaching for the same pieces.
  RandomPlayer(PuzzlePlayer& _player, int _seed, int _choice, Press _press)
      : player(_player), random(_seed), choice(_choice), press(std::move(_press)) {}

  /// A move that fails, because somebody was quicker, is given up.
  void MakeMove();
  bool Chance(double _share) { return random.NextDouble() < _share; }

 private:
  void Place();
  void JoinToNeighbour();
  void Throw();
  void MoveSelection();
  void Sort();

  const Piece& ChoosePiece();
  /// Each way, from -1 to 1.
  glm::vec2 AnyOffset();
  void SelectAround(const Piece& _piece);

  PuzzlePlayer& player;
  ConsistantRandom random;
  int choice;
  Press press;
};

}  // namespace piecemeal
