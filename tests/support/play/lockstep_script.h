#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace piecemeal {

/// Lets a script that blocks between frames run beside others like it. It has a thread for the sake
/// of the stack alone: it runs only while its owner waits in `Step`, so every run is the same.
class LockstepScript {
 public:
  explicit LockstepScript(std::function<void(LockstepScript&)> _script);
  /// Unwinds a script that has not ended.
  ~LockstepScript();

  /// Runs the script until it yields or ends, and passes on what it throws.
  void Step();
  bool Ended() const { return ended; }

  // For the script.
  void Yield();
  /// Yields, and has the owner run `_errand`: Qt's objects belong to the owner's thread.
  void YieldFor(std::function<void()> _errand);

 private:
  /// Not a `std::exception`, so that a script's own handlers let it through.
  struct Dismissed {};

  void Run(const std::function<void(LockstepScript&)>& _script);
  void HandOver(bool _toScript);
  void AwaitTurn(bool _ofScript);

  std::mutex mutex;
  std::condition_variable turnChanged;
  bool scriptsTurn = false;
  bool ended = false;
  bool dismissed = false;
  std::function<void()> errand;
  std::exception_ptr failure;
  std::jthread thread;
};

}  // namespace piecemeal
