// Signing out and the lifetime of sign-in tokens.
#include <gtest/gtest.h>

#include "account/records/sign_records.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

using namespace std::chrono_literals;

class SignOut : public ::testing::Test {
 protected:
  // Set here rather than left to the default, because the steps of the ninety-day test are worked
  // out from it.
  TestServer server{[](ServerSettings& s) { s.token_lifetime_days = 90; }};
  // Refers into the server, so it has to be declared after it.
  const ApiClient& client = server.client();
};

TEST_F(SignOut, SigningOutRefusesThatTokenAfterwardsAndLeavesTheOtherSignInsOpen) {
  Family family = makeFamily(server, "parent.out@gmail.com");
  // A second sign-in to the same account. It must outlive the sign-out of the first one, so
  // signing out may end only the token that was sent.
  std::string other = signIn(server, family.email, family.password);
  auto out = client.post("/api/Sign-out/", {}, family.token);
  EXPECT_EQ(out.status, 200);
  EXPECT_EQ(out.as<records::SignUpAnswer>().status, 1);

  EXPECT_EQ(client.get("/api/userinfo/", family.token).status, 401);
  EXPECT_EQ(client.get("/api/get-registred-kids/", family.token).status, 401);
  // Signing out needs a valid token itself, so doing it twice is refused the second time.
  EXPECT_EQ(client.post("/api/Sign-out/", {}, family.token).status, 401);
  EXPECT_EQ(client.get("/api/userinfo/", other).status, 200);
}

TEST_F(SignOut, SigningOutWithoutAValidTokenIsRefused) {
  // The second token is as long as an issued one, 64 characters, so its length alone cannot get it
  // refused.
  for (const std::string& token : {std::string(), std::string(64, 'a')})
    EXPECT_EQ(client.post("/api/Sign-out/", {}, token).status, 401) << token;
}

TEST_F(SignOut, ATokenLivesNinetyDaysFromItsLastUse) {
  Family family = makeFamily(server, "parent.days@gmail.com");
  struct Step {
    std::chrono::seconds wait;
    int status;
  } steps[] = {
      {std::chrono::days(89), 200},  // used again: its lifetime starts over
      {std::chrono::days(89), 200},  // 178 days after the sign-in, 89 after the last use
      {std::chrono::days(90), 401},  // unused for 90 days
      {1s, 401},                     // and gone for good
  };
  for (const Step& step : steps) {
    server.clock().advance(step.wait);
    EXPECT_EQ(client.get("/api/userinfo/", family.token).status, step.status);
  }
  // Only the token has run out; the account can still sign in.
  EXPECT_EQ(client.get("/api/userinfo/", signIn(server, family.email, family.password)).status, 200);
}

TEST(TokenLifetime, IsASettingOfTheServer) {
  TestServer server([](ServerSettings& s) { s.token_lifetime_days = 1; });
  Family family = makeFamily(server, "parent.short@gmail.com");
  // Used after 23 hours, the token gets a new full day. The 24 hours that follow use up that day
  // exactly, which is enough to end it.
  server.clock().advance(std::chrono::hours(23));
  EXPECT_EQ(server.client().get("/api/userinfo/", family.token).status, 200);
  server.clock().advance(std::chrono::hours(24));
  EXPECT_EQ(server.client().get("/api/userinfo/", family.token).status, 401);
}

}  // namespace
}  // namespace lawh::server::testing
