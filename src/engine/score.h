#pragma once

#include "base/frame_clock.h"

namespace piecemeal {

/// The moves made and the time spent on the current puzzle.
class Score {
 public:
  explicit Score(const FrameClock& _clock) : clock(_clock) {}

  [[nodiscard]] float GetElapsedTime() const {
    return static_cast<float>(clock.UnscaledTime() - startTime);
  }
  void SetElapsedTime(float _seconds) { startTime = clock.UnscaledTime() - _seconds; }

  [[nodiscard]] int GetPuzzleMoves() const { return puzzleMoves; }
  void SetPuzzleMoves(int _moves) { puzzleMoves = _moves; }
  void IncrementPuzzleMoves() { ++puzzleMoves; }

 private:
  const FrameClock& clock;
  double startTime = 0;
  int puzzleMoves = 0;
};

}  // namespace piecemeal
