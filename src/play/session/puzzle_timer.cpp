/*
 * Measures the time spent on a puzzle as the distance from a start moment on the frame clock.
 * Reset() sets a standing value, Start() runs on from it, and Update() has to be called for it to
 * advance.
 */
#include "play/session/puzzle_timer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "shell/state/options.h"

namespace piecemeal {

PuzzleTimer::PuzzleTimer(const FrameClock& _clock, const Options& _options)
    : clock(_clock), options(_options) {
  connect(&options, &Options::changed, this, &PuzzleTimer::Changed);
}

void PuzzleTimer::Reset(double _elapsed_time) {
  // The time comes from another player's save, and must survive being made a whole number.
  constexpr double LONGEST = std::numeric_limits<int>::max();
  // Without this a running timer would overwrite the restored time at the next Update().
  Stop();
  // NaN would pass through the clamp, so it becomes 0, as does infinity.
  DisplayElapsedTime(std::isfinite(_elapsed_time) ? std::clamp(_elapsed_time, 0.0, LONGEST) : 0);
}

void PuzzleTimer::Update() {
  if (timer_start_time) DisplayElapsedTime(clock.Time() - *timer_start_time);
}

QString PuzzleTimer::Text() const {
  constexpr int SECONDS_PER_MINUTE = 60;
  const auto seconds = static_cast<qint64>(elapsed_time);
  return QString::number(seconds / SECONDS_PER_MINUTE) + ':' +
         QString::number(seconds % SECONDS_PER_MINUTE).rightJustified(2, '0');
}

bool PuzzleTimer::Shown() const { return options.ShowPuzzleTimer(); }

void PuzzleTimer::DisplayElapsedTime(double _elapsed_time) {
  // The text shows whole seconds: going from 7.2 to 7.9 is silent, from 7.9 to 8.0 signals.
  const bool secondPassed = std::trunc(_elapsed_time) != std::trunc(elapsed_time);
  elapsed_time = _elapsed_time;
  if (secondPassed) emit Changed();
}

}  // namespace piecemeal
