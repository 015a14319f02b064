// The account screens of the main menu through fingers and keys: the welcome screen of a first start,
// the addition gate in front of the forms, and the forms' own fields.
#include "scenes/account_screens.h"

#include <gtest/gtest.h>

#include "account/addition_gate.h"
#include "engine/app_services.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/controls/input_field.h"
#include "engine/controls/text.h"
#include "engine/headless_runner.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "platform/local_social_login.h"
#include "platform/social_login.h"
#include "scenes/menu_scenes.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

class AccountScreensScene : public ::testing::Test {
 protected:
  // The settings are written before the scene starts so the menu opens by them: splashLogin 0
  // brings the welcome screen, 1 leaves it out, and userLogin 1 makes the gate lead to the
  // profile.
  void open(int userLogin, int splashLogin) {
    registerMenuScenes(run.engine());
    run.engine().settings().setInt(keys::kUserLogin, userLogin);
    run.engine().settings().setInt(keys::kSplashLogin, splashLogin);
    run.start("MainMenu");
    run.stepSeconds(1);  // past the opening fade
  }
  // The search includes inactive objects; an unknown name counts as not shown, and so does an
  // object under an inactive parent.
  bool shown(const char* name) {
    Object* o = run.engine().find(name, true);
    return o && o->activeInHierarchy();
  }
  // Taps the middle of the object's place on the screen instead of calling its button, so the
  // layout counts too. The name must exist.
  void tapOn(const char* name) { run.tap(screenRect(*run.engine().find(name, true)).center()); }
  // The text arrives as one event with no target, so a field has to be focused first, by a tap or
  // by Tab.
  void type(const std::string& text) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = text;
    run.engine().input().pushEvent(e);
    run.step();
  }
  AdditionGate& gate() { return *run.engine().findComponent<AdditionGate>(); }
  float volume() { return run.engine().audio().mixer().masterVolume(); }

  HeadlessRunner run;
};

TEST_F(AccountScreensScene, AFirstStartShowsTheWelcomeScreenSilentAndUprightUntilSkipped) {
  open(0, 0);
  EXPECT_TRUE(shown("WelcomeUI"));
  EXPECT_FLOAT_EQ(volume(), 0);
  EXPECT_EQ(run.engine().app().orientation(), Orientation::Portrait);
  tapOn("WelcomeSkip");
  EXPECT_FALSE(shown("WelcomeUI"));
  EXPECT_FLOAT_EQ(volume(), 1);
  EXPECT_EQ(run.engine().app().orientation(), Orientation::LandscapeLeft);
}

TEST_F(AccountScreensScene, TheGateTakesOnlyTheTypedSumAndThenOpensTheWelcomeScreen) {
  open(0, 1);
  EXPECT_FALSE(shown("WelcomeUI"));
  tapOn("ProfileButton");
  ASSERT_TRUE(shown("parentGO"));
  const int first = gate().correctAnswer;
  tapOn("inputResult");
  type(std::to_string(first + 1));
  tapOn("btnConfirm");
  EXPECT_TRUE(shown("parentGO")) << "a wrong sum keeps the gate";
  EXPECT_FALSE(shown("WelcomeUI"));
  EXPECT_EQ(run.engine().find("inputResult", true)->get<InputField>()->text(), "");

  tapOn("inputResult");
  // The answer is read again rather than reused, so the test holds if the gate asks a new sum
  // after a wrong one. The field was emptied, so these digits do not follow the old ones.
  type(std::to_string(gate().correctAnswer));
  tapOn("btnConfirm");
  EXPECT_FALSE(shown("parentGO"));
  EXPECT_TRUE(shown("WelcomeUI"));
  tapOn("WelcomeSignIn");
  EXPECT_TRUE(shown("Signinmenu"));
  EXPECT_EQ(run.engine().settings().getInt(keys::kSplashLogin), 1);
}

// The gate that opens the welcome screen for a signed-out parent leads here to the profile; only
// the stored login differs.
TEST_F(AccountScreensScene, ASignedInParentPassesTheGateToTheProfile) {
  open(1, 1);
  tapOn("ProfileButton");
  tapOn("inputResult");
  type(std::to_string(gate().correctAnswer));
  tapOn("btnConfirm");
  EXPECT_TRUE(shown("MainCanves"));
  EXPECT_TRUE(shown("profile"));
}

TEST_F(AccountScreensScene, TheSignInFormTakesTypedTextAndTabMovesToThePassword) {
  open(0, 1);
  run.engine().find("MainCanves", true)->setActive(true);
  run.engine().find("Signinmenu", true)->setActive(true);
  run.step();
  tapOn("Sign_in_Email");
  type("parent@gmail.com");
  run.pressKey(Key::Tab);
  type("secret-pw");
  EXPECT_EQ(run.engine().find("Sign_in_Email", true)->get<InputField>()->text(), "parent@gmail.com");
  InputField& password = *run.engine().find("Sign_in_password", true)->get<InputField>();
  EXPECT_EQ(password.text(), "secret-pw");
  // text() returns what was typed, while the text component holds what is drawn, so the password
  // may appear only in the first.
  EXPECT_EQ(password.textComponent->text.find("secret"), std::string::npos) << "masked";
}

class SocialScreensScene : public AccountScreensScene {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<HeadlessSocialLogin>();
    // Taken before the move: the backend is handed over to the service, and this pointer only
    // looks at it. The service is installed before open(), so the menu starts with it in place.
    provider = backend.get();
    provider->setIdentity(SocialAccessToken{"10203040", "token"});
    SocialLogin::install(run.engine(), std::move(backend));
    open(0, 1);
    run.engine().find("MainCanves", true)->setActive(true);
  }
  void show(const char* form) {
    for (const char* f : {"Signinmenu", "Signupnmenu", "profile"})
      run.engine().find(f, true)->setActive(f == form);
    run.step();
  }
  // Prefers the typed text, since the text component may hold shaped Arabic in display order,
  // which would not equal the literal a test compares with.
  std::string textOf(const char* name) {
    Text& t = *run.engine().find(name, true)->get<Text>();
    return t.typedText() ? *t.typedText() : t.text;
  }
  HeadlessSocialLogin* provider = nullptr;
};

TEST_F(SocialScreensScene, TheSocialSignUpButtonsWantTheTermsAndTheSocialSignInButtonDoesNot) {
  show("Signupnmenu");
  for (const char* button : {"FacebookSignUp", "GoogleSignUp"}) {
    // Emptied for each button, or the message left by the first would let the second pass without
    // its own.
    run.engine().find("textMas", true)->get<Text>()->text.clear();
    tapOn(button);
    EXPECT_EQ(textOf("textMas"), "قم بالموافقه على شروط الاستخدام و الخصوصيه ") << button;
  }
  // Gives a login started by mistake time to reach the provider before the check.
  run.step(3);
  EXPECT_TRUE(provider->permissionsAsked().empty());
  show("Signinmenu");
  tapOn("FacebookSignIn");
  EXPECT_FALSE(provider->permissionsAsked().empty());
}

TEST_F(SocialScreensScene, TheSignInFormOpensTheActivationWithItsEMailAndTakesItBack) {
  show("Signinmenu");
  tapOn("Sign_in_Email");
  type("parent@gmail.com");
  tapOn("OpenVerification");
  EXPECT_TRUE(shown("pop_verification"));
  EXPECT_FALSE(shown("Signinmenu"));
  EXPECT_EQ(run.engine().find("User_email", true)->get<InputField>()->text(), "parent@gmail.com");
  tapOn("CloseVerification");
  EXPECT_FALSE(shown("Registration_menu"));
  EXPECT_TRUE(shown("Signinmenu"));
}

TEST_F(SocialScreensScene, TheProfileShowsTheLinkedSocialAccountsId) {
  show("profile");
  tapOn("SocialLogin");
  run.step(2);
  // The id comes from the identity given to the provider in SetUp().
  EXPECT_EQ(textOf("IdLogin"), "10203040");
}

}  // namespace
}  // namespace lawh
