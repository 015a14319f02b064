// The social sign-up and sign-in of the account forms against a recording server, with the headless
// social provider logging in user "10001".
#include <gtest/gtest.h>

#include "account/account_texts.h"
#include "account/registration_system.h"
#include "engine/app_services.h"
#include "engine/settings_store.h"
#include "platform/credential_store.h"
#include "platform/local_social_login.h"
#include "platform/social_login.h"
#include "shell/settings_keys.h"
#include "support/account_screens.h"

namespace lawh {
namespace {

namespace texts = account_texts;

class SocialSignInTest : public AccountScreensTest {
 protected:
  void SetUp() override {
    AccountScreensTest::SetUp();
    auto backend = std::make_unique<HeadlessSocialLogin>();
    provider = backend.get();
    // Set before the screens exist, so a login succeeds as this user unless a test takes the
    // identity away.
    provider->setIdentity(SocialAccessToken{"10001", "token-of-10001"});
    SocialLogin::install(run.engine(), std::move(backend));
    buildScreens();
  }
  SettingsStore& settings() { return run.engine().settings(); }
  Orientation orientation() { return run.engine().app().orientation(); }

  HeadlessSocialLogin* provider = nullptr;
};

// How one answer of the server ends on the form: its message and whether the busy indicator stays.
struct AnswerCase {
  // Names the case in failure output, since all cases of a table run inside one test.
  const char* what;
  RecordingServer::Reply reply;
  // Only a view: the tables fill it with literals and account_texts constants, which outlive the
  // loop.
  std::string_view message;
  bool busyStays;
};

TEST_F(SocialSignInTest, TheSocialSignUpNeedsTheTermsButTheSocialSignInDoesNot) {
  fillSocialSignUp();
  // Undoes just the acceptance made by fillSocialSignUp. The names stay filled in, so the terms
  // are the only thing left to stop the sign-up.
  reg->togSavePrivecy->setIsOn(false);
  reg->LoginFace();
  EXPECT_EQ(shown(reg->textMas), texts::kAcceptTerms);
  // A few spare frames, so that a login opened by mistake would have time to reach the provider
  // and be seen.
  run.step(5);
  EXPECT_TRUE(provider->permissionsAsked().empty()) << "the provider's login never opened";

  // The terms are still off here, and the names play no part in it either.
  reg->SigninFace();
  run.step();
  EXPECT_EQ(provider->permissionsAsked(), (std::vector<std::string>{"public_profile", "email"}));
}

TEST_F(SocialSignInTest, TheGoogleButtonOnlyChecksTheTerms) {
  reg->googleRegister();
  EXPECT_EQ(shown(reg->textMas), texts::kAcceptTerms);
  // Without this the first press's message would still be there, and the empty text expected below
  // could not show that the second press passed the check.
  reg->textMas->text.clear();
  reg->togSavePrivecy->setIsOn(true);
  reg->googleRegister();
  EXPECT_EQ(shown(reg->textMas), "");
  run.step(5);
  EXPECT_TRUE(server.received().empty());
  EXPECT_TRUE(provider->permissionsAsked().empty());
}

TEST_F(SocialSignInTest, ACancelledLoginIsLoggedAndSendsNothing) {
  provider->setIdentity(std::nullopt);
  fillSocialSignUp();
  // Both entry points take the same path on a cancel, so they are run through member pointers. The
  // wait inside the loop lets the first login end before the second begins.
  for (auto start : {&RegistrationSystem::LoginFace, &RegistrationSystem::SigninFace}) {
    (reg->*start)();
    ASSERT_TRUE(answered());
  }
  EXPECT_TRUE(run.engine().log().contains("User cancelled login"));
  run.step(5);
  EXPECT_TRUE(server.received().empty());
  EXPECT_TRUE(reg->SocialId.empty());
}

TEST_F(SocialSignInTest, ASocialSignUpSendsTheIdAndTokenThenSignsStraightIn) {
  // Both replies are set up beforehand, because the sign-in request follows the sign-up without
  // another press.
  server.reply("/api/Sign-up/", {200, R"({"status": 1})"});
  server.reply("/api/Social/Sign-in/", {200, R"({"status": 1, "token": "server-token"})"});
  fillSocialSignUp();
  reg->Yeear->setValue(0);   // 2015
  reg->Monthe->setValue(2);  // March
  reg->LoginFace();
  ASSERT_TRUE(answered());

  auto received = server.received();
  // At least two, not exactly two: once signed in, the app may ask for more, and only the first
  // two requests have a fixed order.
  ASSERT_GE(received.size(), 2u);
  EXPECT_EQ(received[0].path, "/api/Sign-up/");
  // The body is form-encoded UTF-8. The one father's name typed fills father_name, mother_name and
  // last_name, the provider's id travels in FACEBOOK, and the untouched e-mail and password are
  // sent empty. The dropdown positions 0 and 2 become 2015 and 03, with 01 as the day.
  EXPECT_EQ(
      received[0].body,
      "email=&password=&name=%D8%B3%D8%A7%D8%B1%D8%A9&father_name=%D8%A3%D8%AD%D9%85%D8%AF&mother_name=%"
      "D8%A3%D8%AD%D9%85%D8%AF&last_name=%D8%A3%D8%AD%D9%85%D8%AF&level=&age=01%2F03%2F2015&FACEBOOK="
      "10001&GMAIL=&className=&telephone=&mobile=&gender=male&access_token=token-of-10001");
  EXPECT_EQ(received[1].path, "/api/Social/Sign-in/");
  // The e-mail is made up from the id, with 10001 in front of the @, which form encoding writes as
  // %40.
  EXPECT_EQ(received[1].body, "email=10001%40social.lawh.app&access_token=token-of-10001");
  EXPECT_EQ(reg->SocialId, "10001");
  EXPECT_EQ(settings().getInt(keys::kUserLogin), 1);
  EXPECT_EQ(client->token(), "server-token");
  EXPECT_EQ(shown(reg->result_txt), texts::kDone);
  EXPECT_EQ(orientation(), Orientation::LandscapeLeft);
  // The parent never typed an e-mail or password, so none is remembered.
  EXPECT_EQ(settings().getString(keys::kEmailUser), "");
  EXPECT_FALSE(credentials->get(kSignupPasswordCredential).found());
  EXPECT_FALSE(isShown("Signup_loading"));
  EXPECT_FALSE(isShown("Signupnmenu"));
  EXPECT_TRUE(isShown("Signinmenu"));
}

TEST_F(SocialSignInTest, SocialSignUpAnswersEndAsTheirCaseSays) {
  // A status of 0 shows the app's own text and drops the server's words, while a 401 shows the
  // server's message. An unknown status such as 2 gives no message and leaves the busy indicator
  // on.
  const AnswerCase cases[] = {
      {"refused",
       {200, R"({"status": 0, "message": "the server's own words"})"},
       texts::kEmailAlreadyUsed,
       false},
      {"failed", {500, "oops"}, texts::kCheckPasswordAndEmail, false},
      {"token not confirmed",
       {401, R"({"status": 0, "message": "تعذر التحقق من الحساب الاجتماعي"})"},
       "تعذر التحقق من الحساب الاجتماعي",
       false},
      {"another status", {200, R"({"status": 2})"}, "", true},
  };
  for (const AnswerCase& c : cases) {
    server.reply("/api/Sign-up/", c.reply);
    // Put back to landscape for each case; otherwise the portrait left by the case before would
    // satisfy the check below.
    run.engine().app().setOrientation(Orientation::LandscapeLeft);
    fillSocialSignUp();
    reg->LoginFace();
    ASSERT_TRUE(answered()) << c.what;
    EXPECT_EQ(shown(reg->textMasSinup), c.message) << c.what;
    EXPECT_EQ(isShown("Signup_loading"), c.busyStays) << c.what;
    EXPECT_EQ(orientation(), Orientation::Portrait) << c.what;
    EXPECT_EQ(settings().getInt(keys::kUserLogin), 0) << c.what;
    run.stepSeconds(5.1f);
    EXPECT_EQ(shown(reg->textMasSinup), "") << c.what << ": cleared after 5 s";
    // An unknown status leaves the indicator on, so it is switched off by hand and no case depends
    // on its place in the table.
    reg->Signup_loading->setActive(false);
  }
  EXPECT_EQ(requestsTo("/api/Social/Sign-in/"), 0u);
}

TEST_F(SocialSignInTest, ASocialSignUpWithoutTheNamesSendsNothing) {
  // With the terms accepted, only the empty names can hold the sign-up back.
  reg->togSavePrivecy->setIsOn(true);
  reg->LoginFace();
  ASSERT_TRUE(answered());
  EXPECT_EQ(shown(reg->textMasSinup), texts::kEmptyFields);
  EXPECT_FALSE(isShown("Signup_loading"));
  run.step(5);
  EXPECT_TRUE(server.received().empty());
}

TEST_F(SocialSignInTest, SocialSignInAnswersEndAsTheirCaseSays) {
  // Unlike in the sign-up, a status of 0 here shows the server's own message.
  const AnswerCase cases[] = {
      {"refused", {200, R"({"status": 0, "message": "يرجى التسجيل أولاً"})"}, "يرجى التسجيل أولاً", false},
      {"failed", {502, "bad gateway"}, texts::kCheckPasswordAndEmail, false},
      {"another status", {200, R"({"status": 2})"}, "", true},
  };
  for (const AnswerCase& c : cases) {
    server.reply("/api/Social/Sign-in/", c.reply);
    reg->SigninFace();
    ASSERT_TRUE(answered()) << c.what;
    EXPECT_EQ(shown(reg->textMasSinin), c.message) << c.what;
    EXPECT_EQ(isShown("Signin_loading"), c.busyStays) << c.what;
    EXPECT_EQ(settings().getInt(keys::kUserLogin), 0) << c.what;
    EXPECT_FALSE(client->hasToken()) << c.what;
    // Lets the message run out before the next case. Without it the text of "failed" would still
    // stand when "another status" expects an empty field.
    run.stepSeconds(5.1f);
    reg->Signin_loading->setActive(false);
  }
}

}  // namespace
}  // namespace lawh
