/*
 * Runs the login flow of SocialLogin over two providers: a headless one whose outcome the test
 * sets, and a development one that reads its identity from a JSON file. The order matters: install
 * on an engine, start, step so that initialisation can finish, then logIn and step until the
 * returned login is done. A login that yields no identity still finishes, only not as logged in.
 */
#include "platform/social_login.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "platform/development_social_login.h"
#include "platform/local_social_login.h"

namespace lawh {
namespace {

class SocialLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<HeadlessSocialLogin>();
    // Taken before the move, because install receives the ownership; through it the tests set
    // outcomes and read counts.
    provider = backend.get();
    social = &SocialLogin::install(run.engine(), std::move(backend));
  }
  HeadlessRunner run;
  HeadlessSocialLogin* provider = nullptr;
  SocialLogin* social = nullptr;
};

TEST_F(SocialLoginTest, StartingInitialisesOnceThenOnlyReportsTheAppsActivation) {
  social->start();
  EXPECT_EQ(provider->activations(), 0) << "the activation waits for the initialisation";
  run.step();
  EXPECT_TRUE(provider->isInitialized());
  EXPECT_EQ(provider->activations(), 1);
  // Initialisation is already done, so this activation is counted at once, with no step in
  // between.
  social->start();  // a second screen
  EXPECT_EQ(provider->activations(), 2);
  EXPECT_FALSE(run.engine().log().contains("Failed to Initialize the Facebook SDK"));
}

TEST_F(SocialLoginTest, AFailedInitialisationIsLoggedAndReportsNoActivation) {
  provider->setInitSucceeds(false);
  social->start();
  run.step();
  EXPECT_FALSE(provider->isInitialized());
  EXPECT_EQ(provider->activations(), 0);
  EXPECT_TRUE(run.engine().log().contains("Failed to Initialize the Facebook SDK"));
}

TEST_F(SocialLoginTest, ALoginAsksForTheProfileAndEMailAndGameTimeStopsWhileTheProvidersScreenIsUp) {
  provider->setIdentity(SocialAccessToken{"10001", "token-of-10001"});
  social->start();
  run.step();
  auto login = social->logIn();
  EXPECT_EQ(provider->permissionsAsked(), (std::vector<std::string>{"public_profile", "email"}));
  EXPECT_EQ(run.engine().time().timeScale, 0) << "the provider's screen hides the app";
  // Game time stands still at this point, so the login has to finish through steps alone, without
  // relying on scaled time.
  ASSERT_TRUE(run.stepUntil([&] { return login->isDone(); }, 10));
  EXPECT_EQ(run.engine().time().timeScale, 1);
  ASSERT_TRUE(login->loggedIn());
  EXPECT_EQ(login->token()->userId, "10001");
  EXPECT_EQ(social->accessToken()->tokenString, "token-of-10001");
}

TEST_F(SocialLoginTest, ACancelledLoginIsNotLoggedInAndGameTimeGoesOn) {
  social->start();
  run.step();
  // No identity was set, and the headless provider then ends the login as cancelled.
  auto login = social->logIn();
  ASSERT_TRUE(run.stepUntil([&] { return login->isDone(); }, 10));
  EXPECT_FALSE(login->loggedIn());
  EXPECT_FALSE(social->accessToken());
  EXPECT_EQ(run.engine().time().timeScale, 1);
}

TEST(DevelopmentSocialLogin, ReadsAnIdentityOnlyFromAnObjectWithTwoNonEmptyTexts) {
  // The refused inputs each break one condition: a missing text, an empty one, a number in place
  // of a text, an array in place of an object, and text that is not JSON.
  struct Case {
    const char* json;
    bool read;
  } cases[] = {
      {R"({"user_id": "dev-parent", "access_token": "abc"})", true},
      {R"({"user_id": "dev-parent"})", false},
      {R"({"user_id": "", "access_token": "abc"})", false},
      {R"({"user_id": 12, "access_token": "abc"})", false},
      {R"(["dev-parent", "abc"])", false},
      {"not json", false},
  };
  for (const Case& c : cases) {
    auto identity = DevelopmentSocialLogin::readIdentity(c.json);
    EXPECT_EQ(identity.has_value(), c.read) << c.json;
    if (identity) {
      EXPECT_EQ(identity->userId + "|" + identity->tokenString, "dev-parent|abc");
    }
  }
}

TEST(DevelopmentSocialLogin, SignsInTheIdentityOfItsFileAndFailsToStartWithoutOne) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "lawh-dev-social";
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // provider reads it.
  std::ofstream(folder / "identity.json") << R"({"user_id": "dev-parent", "access_token": "abc"})";
  struct Case {
    std::filesystem::path file;
    bool signsIn;
  } cases[] = {{folder / "identity.json", true}, {folder / "missing.json", false}, {{}, false}};
  for (const Case& c : cases) {
    // A new runner for each case keeps a failure logged by one from answering the log check of the
    // next.
    HeadlessRunner run;
    auto& social = SocialLogin::install(
        run.engine(), std::make_unique<DevelopmentSocialLogin>(
                          c.file, [&run](std::string_view line) { run.engine().log().write(line); }));
    social.start();
    run.step();
    // Called even where initialisation failed: such a login must still come to an end, or
    // stepUntil would give up.
    auto login = social.logIn();
    ASSERT_TRUE(run.stepUntil([&] { return login->isDone(); }, 10));
    EXPECT_EQ(login->loggedIn(), c.signsIn) << c.file;
    EXPECT_EQ(run.engine().log().contains("Failed to Initialize the Facebook SDK"), !c.signsIn) << c.file;
    if (login->loggedIn()) {
      EXPECT_EQ(login->token()->tokenString, "abc");
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lawh
