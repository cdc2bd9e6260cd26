#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/frame_clock.h"

// Timed tasks: flows that read from top to bottom and wait in between.
//
//   Task Banner::Show_Coroutine(QString _text) {
//     co_await FadeIn(_text);
//     co_await Seconds(5);
//     Hide();
//   }
//   tasks.Start(Show_Coroutine(text));
//
// A task outlives the call that started it: take its parameters by value, and never write one as a
// lambda with captures.

namespace piecemeal {

/// What `co_await` holds a task for. Every wait lasts at least until the next frame, except one for
/// a condition that already holds.
struct Wait {
  double gameSeconds = 0;
  double unscaledSeconds = 0;
  std::function<bool()> condition;

  bool await_ready() const { return condition && condition(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> _task) {
    _task.promise().Park(_task, std::move(*this));
  }
  void await_resume() const {}
};

[[nodiscard]] inline Wait NextFrame() { return {}; }
/// Waits on the game clock.
[[nodiscard]] inline Wait Seconds(double _seconds) { return {.gameSeconds = _seconds}; }
[[nodiscard]] inline Wait UnscaledSeconds(double _seconds) { return {.unscaledSeconds = _seconds}; }
/// Asks `_condition` now and then once a frame.
[[nodiscard]] inline Wait Until(std::function<bool()> _condition) {
  return {.condition = std::move(_condition)};
}

namespace task_detail {

/// A started task together with the tasks that it is waiting inside.
struct Strand;

struct PromiseBase {
  struct ReturnToCaller : std::suspend_always {
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> _task) const noexcept {
      return _task.promise().Continuation();
    }
  };

  std::suspend_always initial_suspend() const noexcept { return {}; }
  ReturnToCaller final_suspend() const noexcept { return {}; }
  void unhandled_exception() { failure = std::current_exception(); }

  void Park(std::coroutine_handle<> _task, Wait _wait) const;
  std::coroutine_handle<> Continuation() const noexcept;

  Strand* strand = nullptr;
  std::coroutine_handle<> caller;
  std::exception_ptr failure;
};

template <class T>
struct Promise : PromiseBase {
  void return_value(T _value) { value.emplace(std::move(_value)); }
  T TakeResult() { return std::move(*value); }
  std::optional<T> value;
};

template <>
struct Promise<void> : PromiseBase {
  void return_void() const {}
  void TakeResult() const {}
};

}  // namespace task_detail

/// A timed task with a result. It does nothing until it is started on a `TaskScope` or awaited by
/// another task; either way its first step then runs at once. An awaited task belongs to the task
/// that waits for it, and ends with it.
template <class T>
class [[nodiscard]] TaskOf {
 public:
  struct promise_type : task_detail::Promise<T> {
    TaskOf get_return_object() { return TaskOf(Handle::from_promise(*this)); }
  };

  TaskOf(TaskOf&& _other) noexcept : handle(std::exchange(_other.handle, {})) {}
  ~TaskOf() {
    if (handle) handle.destroy();
  }

  bool await_ready() const { return false; }
  template <class Promise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> _caller) {
    handle.promise().strand = _caller.promise().strand;
    handle.promise().caller = _caller;
    return handle;
  }
  T await_resume() {
    if (handle.promise().failure) std::rethrow_exception(handle.promise().failure);
    return handle.promise().TakeResult();
  }

 private:
  using Handle = std::coroutine_handle<promise_type>;
  friend struct task_detail::Strand;

  explicit TaskOf(Handle _handle) : handle(_handle) {}

  Handle handle;
};

using Task = TaskOf<void>;

/// Refers to a started task without owning it. `co_await` on it waits until that task has ended.
class TaskHandle {
 public:
  TaskHandle() = default;

  bool Running() const;
  /// Ends the task where it waits and releases its locals, open requests included. A task that is
  /// stopped during its own step ends at its next wait.
  void Stop() const;

  Wait operator co_await() const {
    return Until([task = *this] { return !task.Running(); });
  }

 private:
  friend class Scheduler;
  friend class TaskScope;
  explicit TaskHandle(std::weak_ptr<task_detail::Strand> _strand) : strand(std::move(_strand)) {}

  std::weak_ptr<task_detail::Strand> strand;
};

/// Resumes the tasks of one app, once a frame, in the order in which they were started.
class Scheduler {
 public:
  explicit Scheduler(const FrameClock& _clock) : clock(_clock) {}
  Scheduler(const Scheduler&) = delete;

  /// Call once a frame, after the clock has advanced.
  void Step();

  const FrameClock& Clock() const { return clock; }

 private:
  friend class TaskScope;
  TaskHandle Add(Task _task);

  const FrameClock& clock;
  std::vector<std::shared_ptr<task_detail::Strand>> strands;
};

/// The owner of tasks: they end when it does. Declare it as the last member of its class, so that
/// the tasks end before anything that they use.
class TaskScope {
 public:
  explicit TaskScope(Scheduler& _scheduler) : scheduler(_scheduler) {}
  TaskScope(const TaskScope&) = delete;
  ~TaskScope() { StopAll(); }

  /// Runs the task up to its first wait. An exception that leaves it is logged and ends it alone.
  TaskHandle Start(Task _task);
  /// Runs `_action` after `_seconds` on the game clock.
  TaskHandle After(double _seconds, std::function<void()> _action);
  void StopAll();

  const FrameClock& Clock() const { return scheduler.Clock(); }

 private:
  Scheduler& scheduler;
  std::vector<TaskHandle> started;
};

}  // namespace piecemeal
