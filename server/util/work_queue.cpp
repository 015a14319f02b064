/*
 * Callers append jobs under one mutex and the threads take them from the front, so jobs start in
 * the order they were accepted. The destructor only raises closing_ and wakes everyone; each
 * thread decides for itself when to leave.
 */
#include "server/util/work_queue.h"

#include <sys/resource.h>
#include <unistd.h>

namespace lawh::server {

WorkQueue::WorkQueue(int threads, std::size_t capacity, int niceness) : capacity_(capacity) {
  for (int i = 0; i < (threads < 1 ? 1 : threads); ++i)
    threads_.emplace_back([this, niceness] { work(niceness); });
}

WorkQueue::~WorkQueue() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

bool WorkQueue::tryPush(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (jobs_.size() >= capacity_) return false;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

void WorkQueue::work(int niceness) {
  // On Linux the niceness belongs to the thread, not the process.
  if (niceness > 0) setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), niceness);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
    // Empty here can only mean closing. While jobs remain they are still run, which is how the
    // destructor drains the queue.
    if (jobs_.empty()) return;
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    // The job runs unlocked, so pushes and the other threads carry on meanwhile.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace lawh::server
