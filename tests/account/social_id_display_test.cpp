/*
 * Drives a SocialIdDisplay through the headless provider: the fixture installs the provider and
 * then starts a small scene, and each test calls Login, steps two frames and reads the text field
 * meant for the id.
 */
#include "account/social_id_display.h"

#include <gtest/gtest.h>

#include "engine/controls/text.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "platform/local_social_login.h"
#include "platform/social_login.h"

namespace lawh {
namespace {

class SocialIdDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<HeadlessSocialLogin>();
    // Taken before the move below gives the provider away; through it a test can still change the
    // identity later.
    provider = backend.get();
    SocialLogin::install(run.engine(), std::move(backend));
    run.engine().registerScene("S", [this](Scene& s) {
      display = &s.create("Manager").add<SocialIdDisplay>();
      display->IdLogin = s.create("IdLogin").add<Text>();
    });
    run.start("S");
  }
  HeadlessRunner run;
  HeadlessSocialLogin* provider = nullptr;
  SocialIdDisplay* display = nullptr;
};

TEST_F(SocialIdDisplayTest, StartsTheProviderAndShowsTheLoggedInUsersIdAsWritten) {
  run.step();
  EXPECT_EQ(provider->activations(), 1);
  provider->setIdentity(SocialAccessToken{"10203040", "token"});
  display->Login();
  run.step(2);
  EXPECT_EQ(display->IdLogin->text, "10203040");
}

// No identity is set here, which the provider ends as a cancelled login.
TEST_F(SocialIdDisplayTest, ACancelledLoginIsLoggedAndShowsNothing) {
  display->Login();
  run.step(2);
  EXPECT_EQ(display->IdLogin->text, "");
  EXPECT_TRUE(run.engine().log().contains("User cancelled login"));
}

}  // namespace
}  // namespace lawh
