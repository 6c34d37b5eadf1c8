/*
 * Worker threads take jobs from one mutex-guarded queue and run them outside the lock. Once stop
 * sets the flag, post refuses new jobs, the workers empty the queue, and stop joins them.
 */
#include "shell/worker_pool.h"

#include <algorithm>

namespace nestkeep::shell {

WorkerPool::WorkerPool(std::size_t threads) {
  // A request for zero threads still starts one; otherwise posted jobs would never run.
  for (std::size_t i = 0; i < std::max<std::size_t>(1, threads); ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() { stop(); }

void WorkerPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // An empty queue here means the pool is stopping, so queued jobs run before a worker leaves.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

bool WorkerPool::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    jobs_.push_back(std::move(job));
  }
  cv_.notify_one();
  return true;
}

void WorkerPool::stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  cv_.notify_all();
  for (auto& t : threads_) {
    if (t.joinable()) t.join();
  }
}

}  // namespace nestkeep::shell
