#pragma once

#include <algorithm>
#include <cstdint>

namespace piecemeal {

/// The two clocks of the frame loop, in seconds since the app started. Both stand still within a
/// frame.
class FrameClock {
 public:
  /// The game clock skips what a frame takes beyond this, so a stall does not swallow an animation.
  static constexpr double MAX_GAME_STEP = 1.0 / 3.0;

  /// Begins a frame, `_elapsed` real seconds after the previous one.
  void Advance(double _elapsed) {
    ++frame;
    unscaledDeltaTime = std::max(_elapsed, 0.0);
    unscaledTime += unscaledDeltaTime;
    time += DeltaTime();
  }

  std::int64_t Frame() const { return frame; }
  double Time() const { return time; }
  double DeltaTime() const { return std::min(unscaledDeltaTime, MAX_GAME_STEP); }
  double UnscaledTime() const { return unscaledTime; }
  double UnscaledDeltaTime() const { return unscaledDeltaTime; }

 private:
  std::int64_t frame = 0;
  double time = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
};

}  // namespace piecemeal
