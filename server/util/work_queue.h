// A fixed set of threads taking jobs from a bounded queue. A job that finds the queue full is refused
// at once, so a flood of slow work is turned away instead of piling up behind the threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lawh::server {

class WorkQueue {
 public:
  // threads run the jobs; capacity jobs may wait besides the ones running. A positive niceness makes the
  // threads yield the processor to the rest of the server when both want it.
  WorkQueue(int threads, std::size_t capacity, int niceness = 0);
  // Finishes every job already taken, then joins the threads.
  ~WorkQueue();
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;

  // False, with the job dropped, when capacity jobs are already waiting.
  bool tryPush(std::function<void()> job);

 private:
  void work(int niceness);

  std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace lawh::server
