#include "server/security/failure_limiter.h"

#include <gtest/gtest.h>

#include "support/step_clock.h"

namespace lawh::server::testing {
namespace {

class FailureLimiterTest : public ::testing::Test {
 protected:
  StepClock clock;
  FailureLimiter limiter{{3, std::chrono::minutes(15)}, clock.clock(), /*max_keys=*/4};
};

TEST_F(FailureLimiterTest, AKeyIsBlockedAfterItsFailuresUntilTheWindowEnds) {
  for (int i = 0; i < 2; ++i) limiter.recordFailure("a@x.com");
  EXPECT_FALSE(limiter.blocked("a@x.com"));
  limiter.recordFailure("a@x.com");
  EXPECT_TRUE(limiter.blocked("a@x.com"));
  EXPECT_FALSE(limiter.blocked("b@x.com"));
  clock.advance(std::chrono::minutes(14));
  EXPECT_TRUE(limiter.blocked("a@x.com"));
  clock.advance(std::chrono::minutes(1));
  EXPECT_FALSE(limiter.blocked("a@x.com"));
}

TEST_F(FailureLimiterTest, ClearForgetsTheFailures) {
  for (int i = 0; i < 3; ++i) limiter.recordFailure("a@x.com");
  limiter.clear("a@x.com");
  EXPECT_FALSE(limiter.blocked("a@x.com"));
}

TEST_F(FailureLimiterTest, ManyKeysNeverGrowPastTheBoundAndTheNewestStillCounts) {
  for (int i = 0; i < 100; ++i) limiter.recordFailure("spray" + std::to_string(i));
  for (int i = 0; i < 3; ++i) limiter.recordFailure("target");
  EXPECT_TRUE(limiter.blocked("target"));
}

}  // namespace
}  // namespace lawh::server::testing
