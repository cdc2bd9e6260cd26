/*
 * Passes a single turn back and forth between the owner's thread and the script's. `Step` gives
 * the turn away and waits to get it back; `Yield` does the reverse. The other members need no
 * lock, because only the side that has the turn touches them.
 */
#include "support/play/lockstep_script.h"

#include <utility>

namespace piecemeal {

LockstepScript::LockstepScript(std::function<void(LockstepScript&)> _script)
    : thread([this, script = std::move(_script)] { Run(script); }) {}

// A script inside `Yield` wakes to a `Dismissed` that unwinds its stack, and one that was never
// stepped is skipped. The thread is joined as the members are destroyed.
LockstepScript::~LockstepScript() {
  dismissed = true;
  HandOver(true);
}

void LockstepScript::Step() {
  if (ended) return;
  HandOver(true);
  AwaitTurn(false);
  if (failure) std::rethrow_exception(failure);
  // Taken out before it runs, so that the next `Step` does not repeat it.
  if (errand) std::exchange(errand, {})();
}

void LockstepScript::Yield() {
  HandOver(false);
  AwaitTurn(true);
  if (dismissed) throw Dismissed{};
}

void LockstepScript::YieldFor(std::function<void()> _errand) {
  errand = std::move(_errand);
  Yield();
}

void LockstepScript::Run(const std::function<void(LockstepScript&)>& _script) {
  AwaitTurn(true);
  try {
    if (!dismissed) _script(*this);
  } catch (...) {
    failure = std::current_exception();
  }
  ended = true;
  HandOver(false);
}

void LockstepScript::HandOver(bool _toScript) {
  {
    const std::lock_guard lock(mutex);
    scriptsTurn = _toScript;
  }
  turnChanged.notify_one();
}

void LockstepScript::AwaitTurn(bool _ofScript) {
  std::unique_lock lock(mutex);
  turnChanged.wait(lock, [&] { return scriptsTurn == _ofScript; });
}

}  // namespace piecemeal
