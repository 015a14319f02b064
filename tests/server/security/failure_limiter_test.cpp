#include "server/security/failure_limiter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/test_ledger.h"

namespace lawh::server::testing {
namespace {

class FailureLimiterTest : public ::testing::Test {
 protected:
  TestLedger db;
  FailureLimiter limiter{{3, std::chrono::minutes(15)}, db.ledger, "test-limit"};
};

TEST_F(FailureLimiterTest, AKeyIsBlockedAfterItsFailuresUntilTheWindowEnds) {
  for (int i = 0; i < 2; ++i) limiter.recordFailure("a@x.com");
  EXPECT_FALSE(limiter.blocked("a@x.com"));
  limiter.recordFailure("a@x.com");
  EXPECT_TRUE(limiter.blocked("a@x.com"));
  EXPECT_FALSE(limiter.blocked("b@x.com"));
  db.clock.advance(std::chrono::minutes(14));
  EXPECT_TRUE(limiter.blocked("a@x.com"));
  EXPECT_EQ(limiter.retryAfter("a@x.com"), std::chrono::minutes(1));
  db.clock.advance(std::chrono::minutes(1));
  EXPECT_FALSE(limiter.blocked("a@x.com"));
  limiter.recordFailure("a@x.com");
  EXPECT_FALSE(limiter.blocked("a@x.com")) << "a new window counts from one";
}

TEST_F(FailureLimiterTest, ClearForgetsTheFailures) {
  for (int i = 0; i < 3; ++i) limiter.recordFailure("a@x.com");
  limiter.clear("a@x.com");
  EXPECT_FALSE(limiter.blocked("a@x.com"));
}

TEST_F(FailureLimiterTest, LimitsOfOtherNamesKeepTheirOwnCounts) {
  FailureLimiter other{{3, std::chrono::minutes(15)}, db.ledger, "other-limit"};
  for (int i = 0; i < 3; ++i) limiter.recordFailure("10.0.0.1");
  EXPECT_FALSE(other.blocked("10.0.0.1"));
}

TEST_F(FailureLimiterTest, InstancesOverOneDatabaseCountTogetherAndLoseNoAttemptCountedAtOnce) {
  FailureLimiter elsewhere{{150, std::chrono::minutes(15)}, db.other_instance, "test-limit"};
  FailureLimiter here{{150, std::chrono::minutes(15)}, db.ledger, "test-limit"};
  std::atomic<int> admitted{0};
  std::vector<std::thread> clients;
  for (int t = 0; t < 8; ++t)
    clients.emplace_back([&, t] {
      FailureLimiter& instance = t % 2 == 0 ? here : elsewhere;
      for (int i = 0; i < 25; ++i)
        if (instance.admit("10.0.0.7")) ++admitted;
    });
  for (auto& c : clients) c.join();
  EXPECT_EQ(admitted.load(), 150) << "200 requests at once against a limit of 150";
  EXPECT_FALSE(here.admit("10.0.0.7"));
}

TEST_F(FailureLimiterTest, EndedWindowsAreSweptFromTheDatabase) {
  for (int i = 0; i < 50; ++i) limiter.recordFailure("spray" + std::to_string(i));
  db.clock.advance(std::chrono::minutes(15));
  limiter.recordFailure("target");
  EXPECT_EQ(db.storedCounts(), 1);
}

}  // namespace
}  // namespace lawh::server::testing
