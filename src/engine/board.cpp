/*
 * Moves pieces to their places on the board. Each placement first claims the piece, which ends
 * other claims and marks it as the board's, and then seats it, either at once or through a
 * coroutine that animates it. Because the claim comes first, progress and the solved check needn't
 * wait for the animation. `puzzleSolved` keeps the solved puzzle from being reported twice.
 */
#include "engine/board.h"

#include <glm/common.hpp>

#include "base/log.h"
#include "engine/geometry.h"
#include "engine/groups.h"

namespace piecemeal {
namespace {

/// Divided by the longest side of the grid.
constexpr float SNAP_HEIGHT = 0.192F;
constexpr double RISE_SECONDS = 0.25;
constexpr double SETTLE_SECONDS = 0.15;
constexpr float PERCENT = 100;

}  // namespace

void Board::PlacePiece(Piece& _piece) {
  Claim(_piece);
  Seat(_piece);
}

void Board::PlacePieceAndConnected(Piece& _piece) {
  if (!_piece.IsOnTable()) return;
  // The whole group is claimed before the animation starts, so no member can still be held
  // elsewhere while it moves.
  for (Piece* member : *_piece.group) Claim(*member);
  tasks.Start(AnimatePlacement(&_piece, *_piece.group));
}

void Board::CompletePuzzle() {
  for (Piece* piece : grid.Pieces()) {
    if (piece->IsPlaced()) continue;
    Claim(*piece);
    // Each piece flies alone, as its own only follower, so groups don't keep formation here.
    tasks.Start(AnimatePlacement(piece, {piece}));
  }
  CheckIfPuzzleSolved();
}

void Board::PlaceEachPieceInPosition() {
  Log::Info("PlaceEachPieceInPosition() called");
  for (Piece* piece : grid.Pieces()) {
    if (piece->IsPlaced()) piece->position = grid.PiecePosition(piece->place);
  }
}

void Board::CheckIfPuzzleSolved() {
  if (puzzleSolved || !IsFull()) return;
  // Set before the hook, so that a check made from within it returns early.
  puzzleSolved = true;
  hooks.PuzzleSolvedHandler(score.GetPuzzleMoves(), static_cast<int>(score.GetElapsedTime()));
}

float Board::PuzzleProgress() const {
  // With 30 of 120 pieces placed this gives 25; the lower bound of 1 makes an empty grid give 0.
  return static_cast<float>(grid.PiecesPlaced()) /
         static_cast<float>(std::max(1, grid.PieceCount())) * PERCENT;
}

bool Board::IsFull() const {
  // Without the first test, an empty grid would count as solved, since 0 equals 0.
  return grid.PieceCount() > 0 && grid.PiecesPlaced() == grid.PieceCount();
}

void Board::Claim(Piece& _piece) {
  letGo(_piece);
  _piece.container = Piece::Container::BOARD;
}

void Board::Seat(Piece& _piece) const {
  _piece.position = grid.PiecePosition(_piece.place);
  _piece.angle = 0;
  _piece.animated = false;
}

// Both callers include the leading piece among the followers, which is how it too gets marked as
// animated and finally seated.
Task Board::AnimatePlacement(Piece* _piece, PieceList _followers) {
  const glm::vec3 start = _piece->position;
  const float startAngle = TurnBetween(0, _piece->angle);
  const glm::vec3 seat = grid.PiecePosition(_piece->place);
  const glm::vec3 aloft = seat + glm::vec3(0, 0, SNAP_HEIGHT / grid.LongestSide());
  const auto pose = [&](glm::vec3 _position, float _angle) {
    _piece->position = _position;
    _piece->angle = NormalizeAngle(_angle);
    for (Piece* follower : _followers) {
      follower->animated = true;
      PositionPieceRelativeToPiece(grid, *_piece, *follower);
    }
  };

  for (const double began = clock.Time(); clock.Time() - began <= RISE_SECONDS;
       co_await NextFrame()) {
    const auto progress = static_cast<float>((clock.Time() - began) / RISE_SECONDS);
    // The angle shrinks evenly while the position eases: from 40, it is 10 after three quarters of
    // the rise.
    pose(glm::mix(start, aloft, SmoothStep(progress)), startAngle * (1 - progress));
  }
  // The last frame of the loop may fall short of the end, so the top is set exactly before the
  // hook is told.
  pose(aloft, 0);
  hooks.PiecePlacedHandler(*_piece);

  for (const double began = clock.Time(); clock.Time() - began <= SETTLE_SECONDS;
       co_await NextFrame()) {
    pose(glm::mix(aloft, seat,
                  SmoothStep(static_cast<float>((clock.Time() - began) / SETTLE_SECONDS))),
         0);
  }
  // Sets the exact place and clears `animated`, which the poses had set.
  for (Piece* follower : _followers) Seat(*follower);
}

}  // namespace piecemeal
