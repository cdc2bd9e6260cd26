#pragma once

#include <optional>

#include "base/frame_clock.h"

namespace piecemeal {

/// The one attempt, at a time, to get into a puzzle's game or a workshop's group. Beginning another
/// supersedes it: its task sees that at its next wait, and must then leave everything alone.
class JoinAttempt {
 public:
  static constexpr int NO_INSTANCE = -1;
  static constexpr double ATTEMPT_JOIN_MAX_WAIT = 20;
  static constexpr double REPEAT_ATTEMPT_JOIN_DELAY = 2;

  /// Tells one attempt from the next, even when both begin in the same frame.
  enum class Ticket : int {};

  explicit JoinAttempt(const FrameClock& _clock) : clock(_clock) {}

  [[nodiscard]] Ticket Begin();
  /// Does nothing for an attempt that has been superseded.
  void End(Ticket _ticket);

  bool Running() const { return attemptToJoinStartTime.has_value(); }
  bool IsCurrent(Ticket _ticket) const { return Running() && _ticket == current; }
  /// Unscaled seconds since the running attempt began; 0 when none runs.
  double Elapsed() const;
  bool TimedOut() const { return Elapsed() > ATTEMPT_JOIN_MAX_WAIT; }
  /// A request to join is so soon after the running attempt's that it is taken for a double click.
  bool IsRepeat() const { return Running() && Elapsed() < REPEAT_ATTEMPT_JOIN_DELAY; }

  /// The instance that is being joined or played: set before its table exists, and until it is
  /// left.
  int attemptToJoinPuzzleInstanceID = NO_INSTANCE;
  /// What the game server has said since the attempt began.
  bool membersReceived = false;
  bool saveStateCompleteReceived = false;

 private:
  const FrameClock& clock;
  std::optional<double> attemptToJoinStartTime;
  Ticket current{};
};

}  // namespace piecemeal
