/*
 * Checks the limit of a work queue by holding its one thread inside a job while others are pushed.
 */
#include "server/util/work_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace lawh::server::testing {
namespace {

TEST(WorkQueue, AJobBeyondTheWaitingRoomIsRefusedAndTheTakenOnesAllRun) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> started;
  std::atomic<int> done{0};
  {
    WorkQueue queue(/*threads=*/1, /*capacity=*/2);
    ASSERT_TRUE(queue.tryPush([&] {
      started.set_value();
      released.wait();
      ++done;
    }));
    // Without this wait the first job might still occupy a waiting place, and the third push could
    // be refused.
    started.get_future().wait();  // the one thread is busy; two may wait
    EXPECT_TRUE(queue.tryPush([&] { ++done; }));
    EXPECT_TRUE(queue.tryPush([&] { ++done; }));
    EXPECT_FALSE(queue.tryPush([&] { ++done; }));
    // Must come before the queue's scope ends: its jobs are counted after the queue is gone, and
    // the first one waits for this.
    release.set_value();
  }
  EXPECT_EQ(done, 3);
}

}  // namespace
}  // namespace lawh::server::testing
