#include "platform/worker_pool.h"

#include <algorithm>

namespace lawh {

int WorkerPool::defaultThreads() {
  return std::clamp(int(std::thread::hardware_concurrency()), 1, kMaxDefaultThreads);
}

WorkerPool::WorkerPool(int threads) {
  for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void WorkerPool::drain(const std::function<void(int)>* job, int count) {
  for (int i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) (*job)(i);
}

void WorkerPool::work() {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    // The job and its count are read under the lock with the generation, so they always belong together.
    // A worker that wakes after its job was done finds every index taken and never calls it.
    seen = generation_;
    const std::function<void(int)>* job = job_;
    const int count = count_;
    busy_.fetch_add(1);
    lock.unlock();
    drain(job, count);
    busy_.fetch_sub(1, std::memory_order_release);
    lock.lock();
  }
}

void WorkerPool::forEach(int count, const std::function<void(int)>& job) {
  if (workers_.empty() || count <= 1) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  {
    // A late worker may still be looking at the previous job: its indexes must not be reset under it.
    std::lock_guard lock(mutex_);
    waitForWorkers();
    job_ = &job;
    count_ = count;
    next_ = 0;
    ++generation_;
  }
  wake_.notify_all();
  drain(&job, count);
  // Every index is taken; wait for the workers still running theirs.
  waitForWorkers();
}

void WorkerPool::waitForWorkers() const {
  // A spin, not a sleep: the wait is a fraction of a frame, and on a busy machine a sleeping caller may
  // get its processor back only a scheduler slice (milliseconds) later.
  while (busy_.load(std::memory_order_acquire) != 0) std::this_thread::yield();
}

}  // namespace lawh
