// The device back key of a scene that leads to one fixed scene, or quits.
#include "shell/back_android.h"

#include <gtest/gtest.h>

#include "engine/app_services.h"
#include "engine/headless_runner.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace lawh {
namespace {

// Runs a child scene whose only object carries the back component, with the parent's name chosen
// by the test.
class BackAndroidTest : public ::testing::Test {
 protected:
  // The name is copied into the scene's builder, which runs after this registration. "Parent" is a
  // registered scene; "Quit" is not, and is the name that ends the app.
  void open(const std::string& parent) {
    run_.engine().registerScene("Parent", [](Scene& s) { s.create("ParentScreen"); });
    run_.engine().registerScene(
        "Child", [parent](Scene& s) { s.create("Keys").add<BackAndroid>().ParentLevelName = parent; });
    run_.start("Child");
  }
  HeadlessRunner run_;
};

TEST_F(BackAndroidTest, TheBackKeyLoadsTheParentSceneAtOnce) {
  open("Parent");
  // Ten frames without a key show that the component doesn't leave on its own.
  run_.step(10);
  EXPECT_EQ(run_.engine().activeSceneName(), "Child");
  run_.pressKey(Key::Back);
  EXPECT_EQ(run_.engine().activeSceneName(), "Parent");
  EXPECT_FALSE(run_.engine().app().quitRequested());
}

TEST_F(BackAndroidTest, TheBackKeyQuitsWhenTheParentIsQuit) {
  open("Quit");
  run_.pressKey(Key::Back);
  EXPECT_TRUE(run_.engine().app().quitRequested());
  // Quitting is a request to the app, not a scene change, so the child scene stays active.
  EXPECT_EQ(run_.engine().activeSceneName(), "Child");
}

TEST_F(BackAndroidTest, BackLoadsTheParentSceneForAButton) {
  open("Parent");
  // Calls the method directly, as a button's handler would, with no key pressed; the step then
  // lets the scene change happen.
  run_.engine().findComponent<BackAndroid>()->Back();
  run_.step();
  EXPECT_EQ(run_.engine().activeSceneName(), "Parent");
}

}  // namespace
}  // namespace lawh
