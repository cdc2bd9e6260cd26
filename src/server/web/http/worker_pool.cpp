/*
 * Posted jobs wait in one queue under a mutex, and each thread takes the oldest, runs it with the
 * mutex released and comes back for the next.
 */
#include "server/web/http/worker_pool.h"

namespace piecemeal::server {

WorkerPool::WorkerPool(int _threads, std::size_t _maxWaiting) : maxWaiting(_maxWaiting) {
  for (int i = 0; i < _threads; ++i) threads.emplace_back([this] { Work(); });
}

bool WorkerPool::Post(std::function<void()> _job) {
  const std::lock_guard lock(mutex);
  if (finishing || waiting.size() >= maxWaiting) return false;
  waiting.push_back(std::move(_job));
  changed.notify_one();
  return true;
}

void WorkerPool::Finish() {
  {
    const std::lock_guard lock(mutex);
    finishing = true;
  }
  changed.notify_all();
  // Destroying each jthread joins it.
  threads.clear();
}

void WorkerPool::Work() {
  std::unique_lock lock(mutex);
  while (true) {
    changed.wait(lock, [this] { return finishing || !waiting.empty(); });
    // Tests the queue rather than `finishing`, so that jobs already taken still run before the
    // thread leaves.
    if (waiting.empty()) return;
    const std::function<void()> job = std::move(waiting.front());
    waiting.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace piecemeal::server
