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
#include "scenes/menu_scenes.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

class AccountScreensScene : public ::testing::Test {
 protected:
  void open(int userLogin, int splashLogin) {
    registerMenuScenes(run.engine());
    run.engine().settings().setInt(keys::kUserLogin, userLogin);
    run.engine().settings().setInt(keys::kSplashLogin, splashLogin);
    run.start("MainMenu");
    run.stepSeconds(1);  // past the opening fade
  }
  bool shown(const char* name) {
    Object* o = run.engine().find(name, true);
    return o && o->activeInHierarchy();
  }
  void tapOn(const char* name) { run.tap(screenRect(*run.engine().find(name, true)).center()); }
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
  type(std::to_string(gate().correctAnswer));
  tapOn("btnConfirm");
  EXPECT_FALSE(shown("parentGO"));
  EXPECT_TRUE(shown("WelcomeUI"));
  tapOn("WelcomeSignIn");
  EXPECT_TRUE(shown("Signinmenu"));
  EXPECT_EQ(run.engine().settings().getInt(keys::kSplashLogin), 1);
}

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
  EXPECT_EQ(password.textComponent->text.find("secret"), std::string::npos) << "masked";
}

}  // namespace
}  // namespace lawh
