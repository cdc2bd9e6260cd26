#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace piecemeal::server {

/// A few threads behind a queue of bounded length.
class WorkerPool {
 public:
  WorkerPool(int _threads, std::size_t _maxWaiting);
  ~WorkerPool() { Finish(); }

  /// False when the queue is full or the pool has finished; the job is then dropped.
  [[nodiscard]] bool Post(std::function<void()> _job);

  /// Takes no more jobs, and returns when those already taken are done.
  void Finish();

 private:
  void Work();

  std::size_t maxWaiting;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> waiting;
  bool finishing = false;
  std::vector<std::jthread> threads;
};

}  // namespace piecemeal::server
