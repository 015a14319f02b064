#include "server/security/sign_in_throttle.h"

#include <gtest/gtest.h>

#include "support/test_ledger.h"

namespace lawh::server::testing {
namespace {

using std::chrono::seconds;

constexpr SignInBackOff kBackOff{3, seconds(2), seconds(60), std::chrono::hours(1)};

class SignInThrottleTest : public ::testing::Test {
 protected:
  TestLedger db;
  SignInThrottle throttle{kBackOff, db.ledger};

  void fail(int times, const std::string& address = "10.0.0.1") {
    for (int i = 0; i < times; ++i) throttle.recordFailure("parent@gmail.com", address);
  }
  seconds wait(const std::string& address = "10.0.0.1") {
    return throttle.waitFor("parent@gmail.com", address);
  }
};

TEST_F(SignInThrottleTest, TheWaitDoublesAfterTheFreeFailuresUpToTheLongest) {
  const std::vector<std::pair<int, seconds>> cases = {{1, seconds(0)},  {2, seconds(0)},  {3, seconds(2)},
                                                      {4, seconds(4)},  {5, seconds(8)},  {6, seconds(16)},
                                                      {7, seconds(32)}, {8, seconds(60)}, {30, seconds(60)}};
  int failed = 0;
  for (const auto& [failures, expected] : cases) {
    fail(failures - failed);
    failed = failures;
    EXPECT_EQ(wait(), expected) << failures << " failures";
  }
}

TEST_F(SignInThrottleTest, TheWaitRunsDownWithTime) {
  fail(5);
  db.clock.advance(seconds(5));
  EXPECT_EQ(wait(), seconds(3));
  db.clock.advance(seconds(3));
  EXPECT_EQ(wait(), seconds(0));
}

TEST_F(SignInThrottleTest, AnotherAddressOrAnotherAccountNeverWaitsForThisPair) {
  fail(20);
  EXPECT_GT(wait(), seconds(0));
  EXPECT_EQ(wait("10.0.0.2"), seconds(0));
  EXPECT_EQ(throttle.waitFor("other@gmail.com", "10.0.0.1"), seconds(0));
}

TEST_F(SignInThrottleTest, ASuccessOrAQuietHourStartsThePairAfresh) {
  fail(5);
  throttle.recordSuccess("parent@gmail.com", "10.0.0.1");
  EXPECT_EQ(wait(), seconds(0));
  fail(5);
  db.clock.advance(std::chrono::hours(1));
  fail(1);
  EXPECT_EQ(wait(), seconds(0)) << "the count began again at one";
}

TEST_F(SignInThrottleTest, FailuresOnOneInstanceMakeThePairWaitOnAnother) {
  SignInThrottle elsewhere{kBackOff, db.other_instance};
  fail(2);
  elsewhere.recordFailure("parent@gmail.com", "10.0.0.1");
  elsewhere.recordFailure("parent@gmail.com", "10.0.0.1");
  EXPECT_EQ(wait(), seconds(4)) << "four failures, wherever they were made";
  EXPECT_EQ(elsewhere.waitFor("parent@gmail.com", "10.0.0.1"), seconds(4));
  throttle.recordSuccess("parent@gmail.com", "10.0.0.1");
  EXPECT_EQ(elsewhere.waitFor("parent@gmail.com", "10.0.0.1"), seconds(0));
}

}  // namespace
}  // namespace lawh::server::testing
