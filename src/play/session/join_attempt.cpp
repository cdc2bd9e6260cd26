/*
 * Numbers each attempt and times it on the unscaled clock, so that a task holding an older ticket
 * cannot end the attempt that replaced it.
 */
#include "play/session/join_attempt.h"

namespace piecemeal {

JoinAttempt::Ticket JoinAttempt::Begin() {
  attemptToJoinStartTime = clock.UnscaledTime();
  membersReceived = false;
  saveStateCompleteReceived = false;
  current = Ticket{static_cast<int>(current) + 1};
  return current;
}

void JoinAttempt::End(Ticket _ticket) {
  if (_ticket == current) attemptToJoinStartTime.reset();
}

double JoinAttempt::Elapsed() const {
  return attemptToJoinStartTime ? clock.UnscaledTime() - *attemptToJoinStartTime : 0;
}

}  // namespace piecemeal
