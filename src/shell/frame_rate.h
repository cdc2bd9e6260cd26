#pragma once

namespace piecemeal {

class FrameClock;
class Input;

/// How many frames a second the loop aims for. In a puzzle the table sets the target.
class FrameRate {
 public:
  static constexpr int ACTIVE_TARGET_FRAMERATE = 40;
  static constexpr int INACTIVE_TARGET_FRAMERATE = 10;
  static constexpr double USER_ACTIVE_TIMOUT = 15;

  FrameRate(const Input& _input, const FrameClock& _clock) : input(_input), clock(_clock) {}

  /// Once a frame outside a puzzle: slows down while the user does nothing.
  void Throttle();

  int target = ACTIVE_TARGET_FRAMERATE;

 private:
  const Input& input;
  const FrameClock& clock;
  double prevUserActiveTime = 0;
};

}  // namespace piecemeal
