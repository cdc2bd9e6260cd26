/*
 * Runs each started task as a strand: the root coroutine and the tasks it awaits, whose promises
 * all point to the same Strand. A wait parks the innermost coroutine by recording its handle,
 * frame and deadlines there, and Scheduler::Step resumes the strands that are due. A nested task
 * that finishes passes control straight to its caller. The scheduler holds the strands, while
 * handles and scopes refer to them weakly and so may outlive them.
 */
#include "base/task.h"

#include "base/log.h"

namespace piecemeal {
namespace task_detail {

struct Strand {
  Strand(const FrameClock& _clock, Task _task)
      : clock(_clock), root(std::move(_task)), parked(root->handle) {
    root->handle.promise().strand = this;
  }

  bool Due() const {
    // Clocks are sums of frame times; their rounding must not cost a wait an extra frame.
    constexpr double SLACK = 1e-9;
    // The frame test makes even a wait of zero seconds last until the next frame. The condition
    // comes last, so it is asked only once the deadlines have passed.
    return !ended && clock.Frame() > parkedFrame && clock.Time() + SLACK >= gameDeadline &&
           clock.UnscaledTime() + SLACK >= unscaledDeadline && (!condition || condition());
  }

  void Resume() {
    stepping = true;
    // Must come before the resume, during which Park may store the condition of the next wait.
    condition = nullptr;
    parked.resume();
    stepping = false;
    if (root->handle.done()) {
      if (const std::exception_ptr failure = root->handle.promise().failure) LogFailure(failure);
      ended = true;
    }
    if (ended) End();
  }

  void End() {
    ended = true;
    // A running coroutine can't destroy its own frame. The flag is enough here: Resume calls End
    // again once the coroutine has suspended.
    if (stepping) return;
    condition = nullptr;
    // Moved out first: the destructor of one of the task's locals may stop this very task again.
    const std::optional<Task> ending = std::move(root);
    // A moved-from optional still holds a value, so it is emptied by hand. The root frame dies
    // with `ending`, and the awaited tasks held in it die too.
    root.reset();
  }

  static void LogFailure(const std::exception_ptr& _failure) {
    try {
      std::rethrow_exception(_failure);
    } catch (const std::exception& error) {
      Log::Error("A timed task failed: {}", error.what());
    } catch (...) {
      Log::Error("A timed task failed.");
    }
  }

  const FrameClock& clock;
  std::optional<Task> root;
  std::coroutine_handle<> parked;
  std::int64_t parkedFrame = 0;
  double gameDeadline = 0;
  double unscaledDeadline = 0;
  std::function<bool()> condition;
  bool stepping = false;
  bool ended = false;
};

void PromiseBase::Park(std::coroutine_handle<> _task, Wait _wait) const {
  strand->parked = _task;
  strand->parkedFrame = strand->clock.Frame();
  // Seconds(5) at time 20 in frame 100 gives a game deadline of 25 and an unscaled deadline of
  // now, so only the game clock holds the task back.
  strand->gameDeadline = strand->clock.Time() + _wait.gameSeconds;
  strand->unscaledDeadline = strand->clock.UnscaledTime() + _wait.unscaledSeconds;
  strand->condition = std::move(_wait.condition);
}

std::coroutine_handle<> PromiseBase::Continuation() const noexcept {
  // If the strand was stopped during this step, the caller must not run on. The no-op coroutine
  // returns control to Resume, which then cleans up.
  if (caller && !strand->ended) return caller;
  return std::noop_coroutine();
}

}  // namespace task_detail

bool TaskHandle::Running() const {
  const auto running = strand.lock();
  return running && !running->ended;
}

void TaskHandle::Stop() const {
  if (const auto running = strand.lock()) running->End();
}

TaskHandle Scheduler::Add(Task _task) {
  strands.push_back(std::make_shared<task_detail::Strand>(clock, std::move(_task)));
  return TaskHandle(strands.back());
}

void Scheduler::Step() {
  // By index, since a step may start further tasks.
  for (std::size_t i = 0; i < strands.size(); ++i) {
    // Refers to the strand itself, not to its slot, so it stays valid when Add makes the vector
    // grow.
    task_detail::Strand& strand = *strands[i];
    try {
      // Due runs the task's condition; if that throws, only this task ends.
      if (strand.Due()) strand.Resume();
    } catch (...) {
      task_detail::Strand::LogFailure(std::current_exception());
      strand.End();
    }
  }
  std::erase_if(strands, [](const auto& _strand) { return _strand->ended; });
}

TaskHandle TaskScope::Start(Task _task) {
  // Forgetting ended tasks only when the list is full keeps starting thousands at once linear.
  if (started.size() == started.capacity()) {
    std::erase_if(started, [](const TaskHandle& _handle) { return !_handle.Running(); });
    started.reserve(2 * started.size());
  }
  const TaskHandle handle = scheduler.Add(std::move(_task));
  // Listed before its first step, so that a StopAll called within that step reaches it too.
  started.push_back(handle);
  handle.strand.lock()->Resume();
  return handle;
}

namespace {

Task RunAfter(double _seconds, std::function<void()> _action) {
  co_await Seconds(_seconds);
  _action();
}

}  // namespace

TaskHandle TaskScope::After(double _seconds, std::function<void()> _action) {
  return Start(RunAfter(_seconds, std::move(_action)));
}

void TaskScope::StopAll() {
  // The list is emptied first, because destructors of a task's locals may call back into this
  // scope and change it during the loop.
  for (const TaskHandle& task : std::exchange(started, {})) task.Stop();
}

}  // namespace piecemeal
