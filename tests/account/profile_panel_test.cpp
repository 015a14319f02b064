/*
 * Checks what the account's profile panel puts on screen after its inputs change. The tests write
 * settings or queue a server reply, call writedata or StudentInfo on the panel, and then step the
 * headless engine, because the results appear on later frames and not when the call returns.
 * buildScreens has to come first, since panelOf is used right after it. Settings are the shared
 * state: the panel reads names and performance from them and stores the student flag there.
 */
#include "account/profile_panel.h"

#include <gtest/gtest.h>

#include "engine/app_services.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/settings_store.h"
#include "shell/settings_keys.h"
#include "support/account_screens.h"

namespace lawh {
namespace {

class ProfilePanelTest : public AccountScreensTest {};

TEST_F(ProfilePanelTest, EachBarFillsToItsPerformanceOverFiftyHalfAt25AndFullFrom50) {
  buildScreens();
  struct Case {
    float performance, fill;
  } cases[] = {{25, 0.5f}, {60, 1}, {50, 1}, {0, 0}, {10, 0.2f}, {-5, 0}};
  SettingsStore& s = run.engine().settings();
  for (const Case& c : cases) {
    s.setFloat(keys::kLettersPerformance, c.performance);
    s.setFloat(keys::kShapesPerformance, c.performance);
    panelOf->writedata();
    run.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(panelOf->Limage->fillAmount, c.fill) << c.performance;
    EXPECT_FLOAT_EQ(panelOf->Simage->fillAmount, c.fill) << c.performance;
  }
}

TEST_F(ProfilePanelTest, TheRefreshShowsTheChildsNameGenderAndAgeHalfASecondLater) {
  buildScreens();
  SettingsStore& s = run.engine().settings();
  s.setString(keys::kFirstName, "سارة");
  s.setString(keys::kUserEmail, "parent@gmail.com");
  s.setInt(keys::kGender, 1);
  s.setInt(keys::kAge, 10);
  panelOf->writedata();
  run.stepSeconds(0.4f);
  EXPECT_EQ(shown(panelOf->Usernametxt), "");
  run.stepSeconds(0.1f);
  EXPECT_EQ(shown(panelOf->Usernametxt), "سارة");
  EXPECT_EQ(shown(panelOf->Emailtxt), "parent@gmail.com");
  EXPECT_EQ(shown(panelOf->gendertxt), "بنت");
  EXPECT_EQ(shown(panelOf->agetxt), "10  سنوات");
  EXPECT_TRUE(isShown("profile_menu"));
}

TEST_F(ProfilePanelTest, AtStartTheWelcomePanelShowsSilentAndUprightUntilTheParentLeavesIt) {
  struct Case {
    int login, splash;
    bool welcome;
  } cases[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}};
  for (const Case& c : cases) {
    // The cases share one engine, so the keys, volume and orientation left by the previous case
    // are reset first. Otherwise the muting and portrait turn of the welcome case would leak into
    // the next two.
    run.engine().settings().deleteAll();
    run.engine().settings().setInt(keys::kUserLogin, c.login);
    run.engine().settings().setInt(keys::kSplashLogin, c.splash);
    run.engine().audio().mixer().setMasterVolume(1);
    run.engine().app().setOrientation(Orientation::LandscapeLeft);
    buildScreens();
    run.step();
    EXPECT_EQ(isShown("Welcome_menu"), c.welcome) << c.login << c.splash;
    EXPECT_FLOAT_EQ(run.engine().audio().mixer().masterVolume(), c.welcome ? 0 : 1);
    EXPECT_EQ(run.engine().app().orientation() == Orientation::Portrait, c.welcome);
  }
}

TEST_F(ProfilePanelTest, TheSchoolButtonsShowOnlyForAStudent) {
  credentials->set(kUserTokenCredential, "tok");
  buildScreens();
  // Status 1 goes first, so the 0 case has to hide buttons that are already showing.
  for (int status : {1, 0}) {
    server.reply("/api/studentInfo/", {200, R"({"schoolId": 4, "status": )" + std::to_string(status) + "}"});
    const std::size_t before = server.received().size();
    panelOf->StudentInfo();
    ASSERT_TRUE(settle(before + 1));
    // A request reaching the server does not mean the panel has handled the reply, so the stored
    // flag is awaited before the buttons are read.
    ASSERT_TRUE(run.stepUntil(
        [&] { return run.engine().settings().getFloat(keys::kIsStudent) == float(status); }, 2000000));
    run.step(3);
    EXPECT_EQ(isShown("massegButon"), status == 1);
    EXPECT_EQ(isShown("notfButton"), status == 1);
  }
}

}  // namespace
}  // namespace lawh
