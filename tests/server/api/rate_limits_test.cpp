/*
 * Drives the server into its limits on password resets, sign-ups, repeated wrong passwords and
 * queued password hashing. Each test lowers one setting while the server is built, so that a few
 * calls are enough to reach it, and then expects 429, or 503 for the full queue. Waiting is done
 * by advancing the server's clock, so an hour passes at once. Several tests also look at the mails
 * or the stored accounts to show that a refused call had no effect.
 */
#include <gtest/gtest.h>

#include "account/records/sign_records.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

using records::SignInAnswer;
using records::SignUpAnswer;

// Needs no token, and the tests use it both for e-mails with an account and for ones without.
Answer askReset(const TestServer& server, const std::string& email) {
  return server.client().post("/api/resetPassword/", records::toForm(records::ResetPasswordForm{email}));
}

TEST(RateLimits, ResetMailsStopAtTheLimitPerEmailAndSayWhenToRetry) {
  TestServer server([](ServerSettings& s) { s.resets_per_email = {3, std::chrono::hours(1)}; });
  Family family = makeFamily(server, "reset.me@gmail.com");
  // Making the family sends mail too, so the count is taken afterwards and only the growth is
  // compared.
  std::size_t mails_before = server.mails().size();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(askReset(server, family.email).status, 200) << i;
  auto refused = askReset(server, "Reset.Me@gmail.com");  // any case is the same e-mail
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.json()["status"], 0);
  // The clock has not moved since the first request, so the whole hour is still to wait: 3600
  // seconds.
  EXPECT_EQ(refused.retry_after, "3600");
  // Four requests, three mails: the refused one sent nothing.
  EXPECT_EQ(server.mails().size(), mails_before + 3);

  Family other = makeFamily(server, "other.parent@gmail.com");
  EXPECT_EQ(askReset(server, other.email).status, 200) << "another e-mail has its own count";
  // Advancing by exactly the length of the window has to be enough.
  server.clock().advance(std::chrono::hours(1));
  EXPECT_EQ(askReset(server, family.email).status, 200) << "a new hour, a new count";
}

TEST(RateLimits, ResetRequestsPerAddressCountEveryEmail) {
  TestServer server([](ServerSettings& s) { s.resets_per_address = {4, std::chrono::hours(1)}; });
  // Each e-mail is used once, so only the count per address can refuse the fifth request. An
  // e-mail without an account is answered 200 like one that has an account.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(askReset(server, "nobody" + std::to_string(i) + "@gmail.com").status, 200);
  EXPECT_EQ(askReset(server, "nobody9@gmail.com").status, 429);
}

TEST(RateLimits, SignUpsPerAddressStopAtTheLimitWithoutCreatingAnAccount) {
  TestServer server([](ServerSettings& s) { s.signups_per_address = {2, std::chrono::hours(1)}; });
  // No family is made in this test, so these two sign-ups are the whole count.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(server.client()
                  .post("/api/Sign-up/", signupForm("new" + std::to_string(i) + "@gmail.com", "secret-123"))
                  .as<SignUpAnswer>()
                  .status,
              1);
  auto refused = server.client().post("/api/Sign-up/", signupForm("new9@gmail.com", "secret-123"));
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.as<SignUpAnswer>().status, 0);
  EXPECT_FALSE(refused.retry_after.empty());
  EXPECT_FALSE(server.storage().accountByEmail("new9@gmail.com").has_value());
}

TEST(RateLimits, ARepeatedWrongPasswordWaitsLongerEachTimeThenTheRightOneStillWorks) {
  // Two wrong passwords are free, then the wait starts at 10 seconds. After it, a third wrong one
  // is still checked but doubles the wait to 20, and once that has passed the right password signs
  // in.
  TestServer server([](ServerSettings& s) { s.sign_in_back_off = {2, std::chrono::seconds(10)}; });
  Family family = makeFamily(server, "patient@gmail.com", "right-secret");
  auto attempt = [&](const std::string& password) {
    return server.client().post("/api/Sign-in/",
                                records::toForm(records::SignInForm{family.email, password}));
  };
  // A wrong password answers HTTP 200, so 200 here means the password was checked and 429 that the
  // attempt was turned away.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(attempt("wrong-secret").status, 200);
  // Even the right password is turned away during the wait.
  auto waiting = attempt("right-secret");
  EXPECT_EQ(waiting.status, 429);
  EXPECT_EQ(waiting.retry_after, "10");
  server.clock().advance(std::chrono::seconds(10));
  EXPECT_EQ(attempt("wrong-secret").status, 200);
  EXPECT_EQ(attempt("right-secret").retry_after, "20");
  server.clock().advance(std::chrono::seconds(20));
  EXPECT_EQ(attempt("right-secret").as<SignInAnswer>().status, 1);
}

TEST(RateLimits, AFullHashingQueueAnswers503WithRetryAfter) {
  // With no place in the queue, the very first sign-up is already one too many.
  TestServer server([](ServerSettings& s) { s.hash_queue = 0; });
  auto busy = server.client().post("/api/Sign-up/", signupForm("busy@gmail.com", "secret-123"));
  EXPECT_EQ(busy.status, 503);
  EXPECT_EQ(busy.retry_after, "1");
  EXPECT_FALSE(server.storage().accountByEmail("busy@gmail.com").has_value());
  EXPECT_EQ(server.client().get("/api/get_numbers/").status, 200) << "quick calls are not queued";
}

}  // namespace
}  // namespace lawh::server::testing
