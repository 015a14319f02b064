#pragma once

// A small pool of threads that share one job at a time with the thread that hands it over: the
// renderer draws the bands of a frame on it. forEach() returns once every index has run, so the
// caller's data may live on its stack.
//
//   WorkerPool pool(WorkerPool::defaultThreads());
//   pool.forEach(bands, [&](int band) { draw(band); });
//
// Which thread runs which index is not fixed; jobs that write disjoint data give the same result on
// any number of threads. Ownership: the pool owns its threads and joins them when destroyed.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lawh {

class WorkerPool {
 public:
  static constexpr int kMaxDefaultThreads = 6;

  // One per core, at most kMaxDefaultThreads (the frame's bands stop paying beyond that).
  static int defaultThreads();
  // `threads` counts the caller: 1 (or less) runs every job on the calling thread.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threads() const { return int(workers_.size()) + 1; }
  // Calls job(i) once for every i in [0, count), spread over the pool and the calling thread.
  void forEach(int count, const std::function<void(int)>& job);

 private:
  void work();
  void drain(const std::function<void(int)>* job, int count);
  void waitForWorkers() const;

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  const std::function<void(int)>* job_ = nullptr;  // the current job; valid while forEach runs
  int count_ = 0;
  std::atomic<int> next_{0};
  std::atomic<int> busy_{0};      // workers inside a job; raised under the mutex
  std::uint64_t generation_ = 0;  // counts the jobs handed over
  bool stopping_ = false;
};

}  // namespace lawh
