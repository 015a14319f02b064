#include "platform/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <vector>

namespace lawh {
namespace {

TEST(WorkerPool, EveryIndexRunsExactlyOnceOnAnyNumberOfThreads) {
  for (int threads : {1, 2, 5}) {
    WorkerPool pool(threads);
    EXPECT_EQ(pool.threads(), threads);
    // Many jobs in a row: a worker that wakes late must never run an old job or an index twice.
    for (int round = 0; round < 200; ++round) {
      const int count = round % 70;
      std::vector<std::atomic<int>> runs(std::size_t(count) + 1);
      pool.forEach(count, [&](int i) { runs[std::size_t(i)].fetch_add(1); });
      for (int i = 0; i < count; ++i) ASSERT_EQ(runs[std::size_t(i)].load(), 1) << threads << " " << i;
      ASSERT_EQ(runs[std::size_t(count)].load(), 0);
    }
  }
}

TEST(WorkerPool, JobsRunOnSeveralThreadsWhenThePoolHasThem) {
  WorkerPool pool(4);
  std::mutex mutex;
  std::set<std::thread::id> seen;
  // Jobs that wait for each other can only finish if at least two threads run them at once.
  std::atomic<int> arrived{0};
  pool.forEach(2, [&](int) {
    arrived.fetch_add(1);
    while (arrived.load() < 2) std::this_thread::yield();
    std::lock_guard lock(mutex);
    seen.insert(std::this_thread::get_id());
  });
  EXPECT_EQ(seen.size(), 2u);
}

TEST(WorkerPool, AOneThreadPoolRunsOnTheCaller) {
  WorkerPool pool(1);
  std::vector<std::thread::id> ids;
  pool.forEach(3, [&](int) { ids.push_back(std::this_thread::get_id()); });
  EXPECT_EQ(ids, std::vector<std::thread::id>(3, std::this_thread::get_id()));
}

}  // namespace
}  // namespace lawh
