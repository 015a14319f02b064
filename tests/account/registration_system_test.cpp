/*
 * Exercises the account forms from button press to final screen: sign-up, sign-in, remembered
 * sign-in, password reset and sign-out. The tests fill the fields, call the button's handler, let
 * the local recording server answer while the engine steps, and then check labels, menus, settings
 * and credentials. The server's reply must be set before the button is pressed. Settings hold
 * ordinary account data, whereas the token and password belong in the credential store. Sound and
 * screen orientation change along with the welcome, sign-in and sign-out flows.
 */
#include "account/registration_system.h"

#include <gtest/gtest.h>

#include "account/account_texts.h"
#include "engine/app_services.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/settings_store.h"
#include "platform/credential_store.h"
#include "shell/settings_keys.h"
#include "support/account_screens.h"

namespace lawh {
namespace {

namespace texts = account_texts;

class RegistrationSystemTest : public AccountScreensTest {
 protected:
  // The base fixture is set up before the screens are built, and every test here then starts with
  // reg ready to use.
  void SetUp() override {
    AccountScreensTest::SetUp();
    buildScreens();
  }
  float masterVolume() { return run.engine().audio().mixer().masterVolume(); }
};

TEST_F(RegistrationSystemTest, SignUpChecksTheFormInItsOrderAndSendsNothingUntilAllPass) {
  struct Case {
    const char* what;
    std::string email, password;
    bool names, terms;
    // A pointer to member, so that a case can name the label its message appears in: names,
    // e-mail, password and terms have separate ones.
    Ref<Text> RegistrationSystem::*field;
    std::string_view message;
  } cases[] = {
      {"no names", "parent@gmail.com", "password8", false, true, &RegistrationSystem::textMasSinup,
       texts::kIncompleteForm},
      {"no e-mail", "", "password8", true, true, &RegistrationSystem::textMas, texts::kEmailLetters},
      {"bad e-mail", "parent@", "password8", true, true, &RegistrationSystem::textMas, texts::kEmailLetters},
      {"7-character password", "parent@gmail.com", "passwo7", true, true, &RegistrationSystem::textMasPass,
       texts::kPasswordTooShort},
      {"7 Arabic letters", "parent@gmail.com", "كلمةسرّ", true, true, &RegistrationSystem::textMasPass,
       texts::kPasswordTooShort},
      {"terms not accepted", "parent@gmail.com", "password", true, false, &RegistrationSystem::textMasPrivcy,
       texts::kAcceptTerms},
  };
  // A case spoils one input and keeps the others valid, so its message can come from that check
  // alone. The Arabic password has 7 characters but 14 bytes in UTF-8. Its refusal shows that the
  // minimum of 8 counts characters, as a byte count would let it through. The plain "password" in
  // the terms case has exactly 8 and passes.
  for (const Case& c : cases) {
    fillSignUp(c.email, c.password);
    if (!c.names) reg->Signup_fathername->setText("");
    reg->togSavePrivecy->setIsOn(c.terms);
    reg->Signup_btn();
    EXPECT_EQ(shown(reg->*c.field), c.message) << c.what;
    run.stepSeconds(6);
  }
  // A request started by mistake would need some frames to go out, so a few are stepped before the
  // count is taken over all cases.
  run.step(10);
  EXPECT_EQ(requestsTo("/api/Sign-up/"), 0u);
}

TEST_F(RegistrationSystemTest, SignUpSendsLocalPartsOfSixToThirtyAtAnExactlyWrittenAllowedDomain) {
  server.reply("/api/Sign-up/", {200, R"({"status": 1})"});
  // The local part may have 6 to 30 characters, both ends included: 5 and 31 are refused, 6 and 30
  // are sent. "parent" has a valid length of 6, so its refusal comes from the capitals in the
  // domain, which is compared case-sensitively.
  struct Case {
    std::string local, domain;
    bool sent;
  } cases[] = {
      {std::string(5, 'p'), "gmail.com", false},
      {std::string(6, 'p'), "gmail.com", true},
      {std::string(30, 'p'), "gmail.com", true},
      {std::string(31, 'p'), "gmail.com", false},
      {"parent", "GMAIL.COM", false},
  };
  std::size_t sent = 0;
  for (const Case& c : cases) {
    fillSignUp(c.local + "@" + c.domain, "password");
    reg->Signup_btn();
    if (c.sent) {
      ++sent;
      ASSERT_TRUE(answered()) << c.local.size();
      EXPECT_FALSE(isShown("Signup_loading"));
    } else {
      EXPECT_EQ(shown(reg->textMasSinup), texts::kCheckEmail) << c.local << "@" << c.domain;
      run.stepSeconds(5);
      EXPECT_EQ(shown(reg->textMasSinup), "") << "cleared after 5 s";
    }
  }
  // The total also proves that the refused addresses sent nothing between the accepted ones.
  EXPECT_EQ(requestsTo("/api/Sign-up/"), sent);
}

TEST_F(RegistrationSystemTest,
       TheSignUpFormCarriesTheBirthMonthAsTheFirstOfTheMonthAndKeepsThePasswordSecret) {
  server.reply("/api/Sign-up/", {200, R"({"status": 1})"});
  fillSignUp("parent@gmail.com", "password");
  // The dropdown values are zero-based positions, not dates. Year 0 is 2015 and month 9 is
  // October, which the form sends as 01/10/2015, with each slash encoded as %2F.
  reg->Yeear->setValue(0);   // 2015
  reg->Monthe->setValue(9);  // October
  reg->Signup_girl->setIsOn(true);
  reg->youlvl("KG2");
  reg->Signup_btn();
  ASSERT_TRUE(answered());

  // The whole body is compared, which fixes the field order, the percent-encoded UTF-8 names and
  // the empty fields that are still sent.
  EXPECT_EQ(
      server.received()[0].body,
      "email=parent%40gmail.com&password=password&name=%D8%B3%D8%A7%D8%B1%D8%A9&father_name=%D8%A3%D8%AD%D9%"
      "85%D8%AF&mother_name=%D8%A3%D8%AD%D9%85%D8%AF&last_name=%D8%A3%D8%AD%D9%85%D8%AF&level=KG2&age=01%"
      "2F10%2F2015&FACEBOOK=&GMAIL=&className=&telephone=&mobile=&gender=female");
  EXPECT_EQ(run.engine().settings().getInt(keys::kSignupGender), 2);
  EXPECT_EQ(run.engine().settings().getString(keys::kEmailUser), "parent@gmail.com");
  // The password is kept for the coming sign-in, but in the credential store, and the settings key
  // of the same purpose must stay empty.
  EXPECT_EQ(credentials->get(kSignupPasswordCredential).secret, "password");
  EXPECT_EQ(run.engine().settings().getString("signup-password"), "");
  // After success the sign-up form is emptied and the sign-in form opens with the address already
  // filled in.
  EXPECT_EQ(reg->Signup_Email->text(), "");
  EXPECT_FALSE(isShown("Signupnmenu"));
  EXPECT_TRUE(isShown("Signinmenu"));
  EXPECT_EQ(reg->Sign_in_Email->text(), "parent@gmail.com");
}

TEST_F(RegistrationSystemTest, TheBirthdayAndAgeFollowTheChosenMonthAndYear) {
  struct Case {
    // The birthday number is year * 10000 + month * 100 with the day left at 00, so year 0 and
    // month 9 give 2015 * 10000 + 10 * 100 = 20151000. The age goes by the year: October and
    // December 2015 both give 11, and January 2016, one month later, gives 10.
    int year, month, birthday, age;
  } cases[] = {{0, 9, 20151000, 11}, {0, 11, 20151200, 11}, {1, 0, 20160100, 10}};
  for (const Case& c : cases) {
    reg->Yeear->setValue(c.year);
    reg->Monthe->setValue(c.month);
    reg->getbearthday();
    EXPECT_EQ(reg->dateOfBirth, c.birthday);
    EXPECT_EQ(reg->dateOfBirthS, std::to_string(c.birthday));
    EXPECT_EQ(reg->age, c.age);
    EXPECT_EQ(shown(reg->txtage), std::to_string(c.age));
  }
}

TEST_F(RegistrationSystemTest, SignInAnswersEndAsTheirCaseSays) {
  struct Case {
    const char* what;
    RecordingServer::Reply reply;
    // Status 2 leaves the loading panel up and shows no message, unlike the refusals, which take
    // it down.
    bool busyAfter;
    // A refusal's own message is shown when the body is a readable record, even with HTTP status
    // 429. The plain text sent with 500 is not one, so the fixed text appears instead.
    std::string message;
  } cases[] = {
      {"status 2", {200, R"({"status": 2})"}, true, ""},
      {"status 0",
       {200, R"({"status": 0, "message": "كلمة المرور غير صحيحة"})"},
       false,
       "كلمة المرور غير صحيحة"},
      {"refusal with a record",
       {429, R"({"status": 0, "message": "too many attempts"})"},
       false,
       "too many attempts"},
      {"refusal without a record",
       {500, "Internal error"},
       false,
       std::string(texts::kCheckPasswordAndEmail)},
  };
  for (const Case& c : cases) {
    server.reply("/api/Sign-in/", c.reply);
    fillSignIn("parent@gmail.com", "password");
    reg->Signin_btn();
    EXPECT_TRUE(isShown("Signin_loading")) << c.what;
    EXPECT_EQ(shown(reg->result_txt), texts::kLoading);
    ASSERT_TRUE(answered()) << c.what;
    EXPECT_EQ(isShown("Signin_loading"), c.busyAfter) << c.what;
    EXPECT_EQ(shown(reg->textMasSinin), c.message) << c.what;
    if (!c.message.empty()) {
      EXPECT_EQ(reg->textMasSinin->color, Color::red()) << c.what;
    }
    run.stepSeconds(5);
    EXPECT_EQ(shown(reg->textMasSinin), "") << c.what << ": cleared after 5 s";
    EXPECT_EQ(run.engine().settings().getInt(keys::kUserLogin), 0) << c.what;
    // The status 2 case leaves this panel open. Closing it by hand makes the next case prove that
    // its own button press opens it.
    reg->Signin_loading->setActive(false);
  }
  EXPECT_FALSE(client->hasToken());
}

TEST_F(RegistrationSystemTest, ASignInWithAnEmptyFieldIsRefusedAndABadAddressNeverStarts) {
  fillSignIn("parent@gmail.com", "");
  reg->Signin_btn();
  // The empty-field message is read after two frames, while the bad address below is reported as
  // soon as the button handler returns.
  run.step(2);
  EXPECT_EQ(shown(reg->textMasSinin), texts::kEmptyFields);
  EXPECT_FALSE(isShown("Signin_loading"));
  fillSignIn("not-an-address", "password");
  reg->Signin_btn();
  EXPECT_EQ(shown(reg->textMas2), texts::kEmailLetters);
  run.step(10);
  EXPECT_EQ(requestsTo("/api/Sign-in/"), 0u);
}

TEST_F(RegistrationSystemTest, ASuccessfulSignInKeepsTheTokenAndPasswordOnlyInTheCredentialStore) {
  server.reply("/api/Sign-in/", {200, R"({"status": 1, "token": "tok-SECRET"})"});
  server.reply("/api/userinfo/", {200, R"({"status": 1, "user_id": 41, "title": "Mr", "user_email":
      "parent@gmail.com", "first_name": "\u0623\u062d\u0645\u062f", "last_name": "L", "gender": "male"})"});
  // Start muted, in portrait and with the splash flag at 0, as on the welcome screen, so that full
  // volume and landscape at the end must come from the sign-in.
  run.engine().settings().setInt(keys::kSplashLogin, 0);
  run.engine().audio().mixer().setMasterVolume(0);
  run.engine().app().setOrientation(Orientation::Portrait);
  fillSignIn("parent@gmail.com", "pass-WORD-secret");
  reg->Signin_btn();
  // The user id comes from the second request, /api/userinfo/, so waiting for the sign-in answer
  // alone would stop too early.
  ASSERT_TRUE(run.stepUntil([&] { return run.engine().settings().getInt(keys::kUserId) == 41; }, 200000));

  SettingsStore& s = run.engine().settings();
  EXPECT_EQ(s.getInt(keys::kUserLogin), 1);
  EXPECT_EQ(client->token(), "tok-SECRET");
  EXPECT_EQ(credentials->get(kSignupPasswordCredential).secret, "pass-WORD-secret");
  EXPECT_EQ(s.getString(keys::kFirstName), "أحمد");
  EXPECT_EQ(s.getString(keys::kUserEmail), "parent@gmail.com");
  EXPECT_EQ(s.getString(keys::kGender), "male");
  EXPECT_EQ(shown(reg->result_txt), texts::kDone);
  EXPECT_FLOAT_EQ(masterVolume(), 1);
  EXPECT_EQ(run.engine().app().orientation(), Orientation::LandscapeLeft);
  EXPECT_FALSE(isShown("Signin_loading"));
  s.flush();
  EXPECT_EQ(s.getString("user_token"), "");
  EXPECT_EQ(s.getString("signup-password"), "");
  // The search is case-sensitive: "SECRET" would reveal the token in the log and "secret" the
  // password, so both spellings are looked for.
  for (auto& line : run.engine().log().lines()) {
    EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
  }
}

TEST_F(RegistrationSystemTest, TheRememberedFormRefillsForTrueWrittenEitherWay) {
  credentials->set(kSignupPasswordCredential, "remembered");
  run.engine().settings().setString(keys::kEmailUser, "parent@gmail.com");
  // Just "true" and "True" count as remembered; "TRUE" does not. saveEP writes the "True" form.
  for (const char* remember : {"true", "True", "False", "TRUE"}) {
    // Emptied before each round, so text left from an earlier refill cannot pass for a new one.
    fillSignIn("", "");
    run.engine().settings().setString(keys::kSaveEP, remember);
    reg->GetEP();
    const bool refilled = std::string(remember) == "true" || std::string(remember) == "True";
    EXPECT_EQ(reg->Sign_in_Email->text(), refilled ? "parent@gmail.com" : "") << remember;
    EXPECT_EQ(reg->Sign_in_password->text(), refilled ? "remembered" : "") << remember;
  }
  reg->togSaveEP->setIsOn(true);
  reg->saveEP();
  EXPECT_EQ(run.engine().settings().getString(keys::kSaveEP), "True");
}

TEST_F(RegistrationSystemTest, SignOutForgetsEveryKeyTheTokenAndThePasswordAndTellsTheServer) {
  server.reply("/api/Sign-out/", {200, R"({"status": 1})"});
  credentials->set(kUserTokenCredential, "tok-1");
  credentials->set(kSignupPasswordCredential, "pw");
  // The keys planted here cover login, the remembered form and learning progress, because sign-out
  // has to wipe them all and not just the login.
  SettingsStore& s = run.engine().settings();
  s.setInt(keys::kUserLogin, 1);
  s.setString(keys::kSaveEP, "True");
  s.setFloat(keys::kPlanetLettersLevels, 0.4f);
  s.setInt(keys::letterCompleted(3), 3);
  reg->profile->setActive(true);
  reg->Exit();
  ASSERT_TRUE(settle(1));

  for (auto key : {std::string(keys::kUserLogin), std::string(keys::kSaveEP),
                   std::string(keys::kPlanetLettersLevels), keys::letterCompleted(3)})
    EXPECT_FALSE(s.hasKey(key)) << key;
  EXPECT_FALSE(credentials->get(kUserTokenCredential).found());
  EXPECT_FALSE(credentials->get(kSignupPasswordCredential).found());
  EXPECT_EQ(server.received()[0].path, "/api/Sign-out/");
  // The token is gone from the store by now, yet the request carried it. Exit therefore has to
  // read it for the header before deleting it.
  EXPECT_EQ(server.received()[0].header("Authorization"), "Token tok-1");
  EXPECT_FALSE(isShown("profile"));
  EXPECT_TRUE(isShown("WelcomeUI"));
  EXPECT_TRUE(isShown("Signinmenu"));
  EXPECT_FLOAT_EQ(masterVolume(), 0);
  EXPECT_EQ(run.engine().app().orientation(), Orientation::Portrait);
}

TEST_F(RegistrationSystemTest, TheGateOpensTheWelcomeScreenSignedOutAndTheProfileSignedIn) {
  reg->openmenuforlogin();
  EXPECT_TRUE(isShown("WelcomeUI"));
  EXPECT_EQ(run.engine().app().orientation(), Orientation::Portrait);
  reg->close_WelcomeUI_andopensingup();
  EXPECT_FALSE(isShown("WelcomeUI"));
  EXPECT_TRUE(isShown("Signupnmenu"));
  EXPECT_EQ(run.engine().settings().getInt(keys::kSplashLogin), 1);
  EXPECT_EQ(run.engine().app().orientation(), Orientation::LandscapeLeft);

  // The same call now takes the other branch, since the login flag alone has changed.
  run.engine().settings().setInt(keys::kUserLogin, 1);
  reg->openmenuforlogin();
  EXPECT_TRUE(isShown("MainCanves"));
  EXPECT_TRUE(isShown("profile"));
}

TEST_F(RegistrationSystemTest, APasswordResetShowsWhatTheServerSaid) {
  struct Case {
    RecordingServer::Reply reply;
    // The outcomes are a sent mail for status 1, an unknown address for status 0, and the
    // not-active text when the server fails without a record.
    std::string_view result;
  } cases[] = {
      {{200, R"({"status": 1})"}, texts::kResetSent},
      {{200, R"({"status": 0})"}, texts::kEmailHasNoAccount},
      {{500, "down"}, texts::kEmailNotActive},
  };
  for (const Case& c : cases) {
    server.reply("/api/resetPassword/", c.reply);
    reg->Restpassword_Email->setText("parent@gmail.com");
    reg->forgetpassword_btn();
    ASSERT_TRUE(answered());
    EXPECT_EQ(shown(reg->result_txt), c.result);
    EXPECT_FALSE(isShown("Signin_loading"));
  }
  reg->Restpassword_Email->setText("");
  // An empty address is answered on the spot, so there is no reply to wait for.
  reg->forgetpassword_btn();
  EXPECT_EQ(shown(reg->result_txt), texts::kEmptyFields);
  EXPECT_TRUE(isShown("Signin_pop_up"));
}

}  // namespace
}  // namespace lawh
