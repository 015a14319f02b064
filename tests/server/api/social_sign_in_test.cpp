/*
 * Signs users up and in with a social provider's access token, which the server has confirmed
 * before it trusts the claimed user id. Most tests run against a fake provider: they issue tokens
 * there for a user, or for another app, then call the server and look at both the HTTP status and
 * the status in the body. The fake counts the checks it receives, which shows when the server
 * asked it and when it did not. The last tests replace the provider with an identity file read by
 * the server, and cover a provider that cannot be reached.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "account/records/sign_records.h"
#include "support/fake_social_provider.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

// The app's social sign-up: e-mail and password empty, the social user id under "FACEBOOK" and the
// provider's access token after the other fields.
records::FormFields socialSignupForm(const std::string& social_id, const std::string& access_token) {
  // Starts from the ordinary sign-up form, so the social one has the same fields in the same
  // order.
  auto form = signupForm("", "");
  for (auto& [name, value] : form)
    if (name == "FACEBOOK") value = social_id;
  form.emplace_back("access_token", access_token);
  return form;
}

using records::SignInAnswer;
using records::SignUpAnswer;

class SocialSignIn : public ::testing::Test {
 protected:
  // Declared before the server, which takes the check URL from it while being built. It is also
  // destroyed after the server, so the URL stays served for as long as the server may use it.
  FakeSocialProvider provider{kTestAppId, kTestAppSecret};
  TestServer server{[this](ServerSettings& s) { s.social.check_url = provider.checkUrl(); }};

  // Issues nothing at the provider: whether the token is confirmed depends on what the test issued
  // before.
  Answer signUpWith(const std::string& social_id, const std::string& access_token) {
    return server.client().post("/api/Sign-up/", socialSignupForm(social_id, access_token));
  }
  // A sign-up whose token the provider confirms.
  SignUpAnswer signUp(const std::string& social_id) {
    provider.issue("sign-up-token-of-" + social_id, social_id);
    return signUpWith(social_id, "sign-up-token-of-" + social_id).as<SignUpAnswer>();
  }
  // Inside this fixture the name means the social sign-in and hides the helper for passwords. It
  // returns the whole answer, not just a token.
  Answer signIn(const std::string& email, const std::string& access_token) {
    return server.client().post("/api/Social/Sign-in/",
                                records::toForm(records::SocialSignInForm{email, access_token}));
  }
};

TEST_F(SocialSignIn, AConfirmedTokenOfASignedUpUserSignsIn) {
  ASSERT_EQ(signUp("10001").status, 1);
  // Not the token used at sign-up: any token that the provider confirms for this user will do.
  provider.issue("token-of-10001", "10001");
  // The sign-in form has no field for the user id. The id is the part of the e-mail before the
  // "@".
  auto model = signIn("10001@facebook.com", "token-of-10001").as<SignInAnswer>();
  EXPECT_EQ(model.status, 1);
  EXPECT_EQ(model.token.size(), 64u);
  EXPECT_EQ(server.client().get("/api/get-registred-kids/", model.token).status, 200);
  // The call made with the server's own token in between did not ask the provider again.
  EXPECT_EQ(provider.checks(), 2) << "once at sign-up, once at sign-in";
}

TEST_F(SocialSignIn, UnconfirmedTokensAreRefused) {
  ASSERT_EQ(signUp("10002").status, 1);
  provider.issue("token-of-someone-else", "99999");
  provider.issueForOtherApp("token-for-another-app", "10002");
  // One token is unknown, one belongs to another user, and one to the right user but another app.
  // The last shows that a matching user id is not enough.
  for (std::string token : {"token-never-issued", "token-of-someone-else", "token-for-another-app"}) {
    auto answer = signIn("10002@facebook.com", token);
    // A refused social sign-in is HTTP 200 with status 0 in the body, unlike a refused social
    // sign-up, which is 401.
    EXPECT_EQ(answer.status, 200) << token;
    auto model = answer.as<SignInAnswer>();
    EXPECT_EQ(model.status, 0) << token;
    EXPECT_TRUE(model.token.empty()) << token;
  }
}

// Whoever registered a social id first would decide which account its owner's sign-ins open.
TEST_F(SocialSignIn, ASignUpWithoutATokenTheProviderConfirmsForThatIdCreatesNoAccount) {
  provider.issue("token-of-someone-else", "99999");
  provider.issueForOtherApp("token-for-another-app", "10007");
  for (std::string token : {"", "token-never-issued", "token-of-someone-else", "token-for-another-app"}) {
    auto answer = signUpWith("10007", token);
    EXPECT_EQ(answer.status, 401) << token;
    EXPECT_EQ(answer.as<SignUpAnswer>().status, 0) << token;
  }
  provider.issue("token-of-10007", "10007");
  // The token is genuine this time, so a sign-in could fail only for lack of an account. That
  // shows none of the refused sign-ups left one behind.
  EXPECT_NE(signIn("10007@facebook.com", "token-of-10007").as<SignInAnswer>().status, 1);
  EXPECT_EQ(signUp("10007").status, 1) << "the real owner can still sign up";
}

TEST_F(SocialSignIn, AnEmailOutsideTheSocialMailDomainIsRefusedWithoutAskingTheProvider) {
  ASSERT_EQ(signUp("10003").status, 1);
  // The sign-up has already cost a check, so the count is compared with this value and not with
  // zero.
  const int at_sign_up = provider.checks();
  provider.issue("token-of-10003", "10003");
  // The provider would confirm this token; the mail domain alone is the reason for the refusal.
  EXPECT_EQ(signIn("10003@gmail.com", "token-of-10003").as<SignInAnswer>().status, 0);
  EXPECT_EQ(provider.checks(), at_sign_up);
}

TEST_F(SocialSignIn, AConfirmedUserWithoutAnAccountIsToldToSignUp) {
  provider.issue("token-of-10004", "10004");
  // The provider confirms the user here, so the refusal comes from the missing account and the
  // message has something to tell the user.
  auto model = signIn("10004@facebook.com", "token-of-10004").as<SignInAnswer>();
  EXPECT_EQ(model.status, 0);
  EXPECT_FALSE(model.message.empty());
}

TEST_F(SocialSignIn, ASecondSocialSignUpForTheSameUserIsRefused) {
  ASSERT_EQ(signUp("10005").status, 1);
  // Issues the same token once more, so the provider confirms it and the refusal is due to the
  // existing account.
  auto again = signUp("10005");
  EXPECT_EQ(again.status, 0);
  EXPECT_FALSE(again.message.empty());
}

TEST(SocialSignInProvider, AnUnreachableProviderGives502WithStatusZero) {
  TestServer server;  // its check URL points at a closed port
  // A failed check must not pass for a refusal: it is 502, where an unconfirmed token gives 401 at
  // sign-up. The body still has the usual form with status 0.
  auto signup = server.client().post("/api/Sign-up/", socialSignupForm("10006", "any-token"));
  EXPECT_EQ(signup.status, 502);
  EXPECT_EQ(signup.as<SignUpAnswer>().status, 0);
  auto answer = server.client().post(
      "/api/Social/Sign-in/", records::toForm(records::SocialSignInForm{"10006@facebook.com", "any-token"}));
  EXPECT_EQ(answer.status, 502);
  EXPECT_EQ(answer.as<SignInAnswer>().status, 0);
}

// The development verifier stands in for the provider on one machine: it confirms only the identity of
// its file, the one the app's development provider signs in with.
TEST(SocialSignInDevelopment, TheIdentityOfTheFileSignsUpAndInAndNothingElseIsConfirmed) {
  TempFolder folder;
  const std::string file = folder.file("dev-social.json");
  // Has to be written before the server is built, as it is read at the start. The temporary stream
  // closes at the end of this statement, so the text is on disk by then.
  std::ofstream(file) << R"({"user_id": "dev-parent", "access_token": "a1b2c3d4e5f6"})";
  TestServer server([&](ServerSettings& s) {
    s.social.development_identity_file = file;
    // Replaces the default mail domain, so the sign-in below uses an e-mail in this one.
    s.social.mail_domain = "social.lawh.app";
  });
  struct Case {
    const char* user;
    const char* token;
    int http_status;
  } refused[] = {
      {"dev-parent", "a1b2c3d4e5f7", 401},
      {"dev-parent", "a1b2c3d4e5f", 401},
      {"someone-else", "a1b2c3d4e5f6", 401},
  };
  for (const Case& c : refused) {
    auto answer = server.client().post("/api/Sign-up/", socialSignupForm(c.user, c.token));
    EXPECT_EQ(answer.status, c.http_status) << c.user << " " << c.token;
    EXPECT_EQ(answer.as<SignUpAnswer>().status, 0) << c.user << " " << c.token;
  }
  // Succeeds after three refusals, two of them for this same user, so those created no account.
  auto signup = server.client().post("/api/Sign-up/", socialSignupForm("dev-parent", "a1b2c3d4e5f6"));
  ASSERT_EQ(signup.as<SignUpAnswer>().status, 1) << signup.body;
  auto signin = server.client().post(
      "/api/Social/Sign-in/",
      records::toForm(records::SocialSignInForm{"dev-parent@social.lawh.app", "a1b2c3d4e5f6"}));
  EXPECT_EQ(signin.as<SignInAnswer>().status, 1) << signin.body;
}

// A file with an empty user id counts as unusable, the same as no file at all. Failing at the
// start shows a wrong setting at once rather than at the first sign-in.
TEST(SocialSignInDevelopment, AMissingOrEmptyIdentityFileStopsTheServerFromStarting) {
  TempFolder folder;
  std::ofstream(folder.file("empty.json")) << R"({"user_id": "", "access_token": "x"})";
  for (std::string file : {folder.file("missing.json"), folder.file("empty.json")}) {
    // The server is a temporary inside the macro, since it is the constructor that has to throw.
    EXPECT_ANY_THROW(TestServer([&](ServerSettings& s) { s.social.development_identity_file = file; }))
        << file;
  }
}

}  // namespace
}  // namespace lawh::server::testing
