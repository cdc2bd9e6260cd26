#include "play/session/current_puzzle.h"

namespace piecemeal {

void CurrentPuzzle::Open(InstanceRef _instance) {
  puzzleInstance = std::move(_instance);
  detached = false;
  emit Opened();
}

void CurrentPuzzle::DetachTable() {
  // Whoever counts connections or time on this table now writes to a copy that nobody keeps.
  if (puzzleInstance) puzzleInstance = std::make_shared<PuzzleInstanceInfo>(*puzzleInstance);
  detached = true;
}

void CurrentPuzzle::Close() {
  puzzleInstance.reset();
  attempt.attemptToJoinPuzzleInstanceID = JoinAttempt::NO_INSTANCE;
  emit Closed();
}

}  // namespace piecemeal
