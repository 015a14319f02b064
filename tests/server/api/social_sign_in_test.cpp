#include <gtest/gtest.h>

#include "account/records/sign_records.h"
#include "support/fake_social_provider.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

// The app's social sign-up: e-mail and password empty, the social user id under "FACEBOOK".
records::FormFields socialSignupForm(const std::string& social_id) {
  auto form = signupForm("", "");
  for (auto& [name, value] : form)
    if (name == "FACEBOOK") value = social_id;
  return form;
}

using records::SignInAnswer;
using records::SignUpAnswer;

class SocialSignIn : public ::testing::Test {
 protected:
  FakeSocialProvider provider{kTestAppId, kTestAppSecret};
  TestServer server{[this](ServerSettings& s) { s.social.check_url = provider.checkUrl(); }};

  SignUpAnswer signUp(const std::string& social_id) {
    return server.client().post("/api/Sign-up/", socialSignupForm(social_id)).as<SignUpAnswer>();
  }
  Answer signIn(const std::string& email, const std::string& access_token) {
    return server.client().post("/api/Social/Sign-in/",
                                records::toForm(records::SocialSignInForm{email, access_token}));
  }
};

TEST_F(SocialSignIn, AConfirmedTokenOfASignedUpUserSignsIn) {
  ASSERT_EQ(signUp("10001").status, 1);
  provider.issue("token-of-10001", "10001");
  auto model = signIn("10001@facebook.com", "token-of-10001").as<SignInAnswer>();
  EXPECT_EQ(model.status, 1);
  EXPECT_EQ(model.token.size(), 64u);
  EXPECT_EQ(server.client().get("/api/get-registred-kids/", model.token).status, 200);
  EXPECT_EQ(provider.checks(), 1);
}

TEST_F(SocialSignIn, UnconfirmedTokensAreRefused) {
  ASSERT_EQ(signUp("10002").status, 1);
  provider.issue("token-of-someone-else", "99999");
  provider.issueForOtherApp("token-for-another-app", "10002");
  for (std::string token : {"token-never-issued", "token-of-someone-else", "token-for-another-app"}) {
    auto answer = signIn("10002@facebook.com", token);
    EXPECT_EQ(answer.status, 200) << token;
    auto model = answer.as<SignInAnswer>();
    EXPECT_EQ(model.status, 0) << token;
    EXPECT_TRUE(model.token.empty()) << token;
  }
}

TEST_F(SocialSignIn, AnEmailOutsideTheSocialMailDomainIsRefusedWithoutAskingTheProvider) {
  ASSERT_EQ(signUp("10003").status, 1);
  provider.issue("token-of-10003", "10003");
  EXPECT_EQ(signIn("10003@gmail.com", "token-of-10003").as<SignInAnswer>().status, 0);
  EXPECT_EQ(provider.checks(), 0);
}

TEST_F(SocialSignIn, AConfirmedUserWithoutAnAccountIsToldToSignUp) {
  provider.issue("token-of-10004", "10004");
  auto model = signIn("10004@facebook.com", "token-of-10004").as<SignInAnswer>();
  EXPECT_EQ(model.status, 0);
  EXPECT_FALSE(model.message.empty());
}

TEST_F(SocialSignIn, ASecondSocialSignUpForTheSameUserIsRefused) {
  ASSERT_EQ(signUp("10005").status, 1);
  EXPECT_EQ(signUp("10005").status, 0);
}

TEST(SocialSignInProvider, AnUnreachableProviderGives502WithStatusZero) {
  TestServer server;  // its check URL points at a closed port
  ASSERT_EQ(server.client().post("/api/Sign-up/", socialSignupForm("10006")).as<SignUpAnswer>().status, 1);
  auto answer = server.client().post(
      "/api/Social/Sign-in/", records::toForm(records::SocialSignInForm{"10006@facebook.com", "any-token"}));
  EXPECT_EQ(answer.status, 502);
  EXPECT_EQ(answer.as<SignInAnswer>().status, 0);
}

}  // namespace
}  // namespace lawh::server::testing
