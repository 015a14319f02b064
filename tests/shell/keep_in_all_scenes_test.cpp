// The survival rule: the first object of a tag lives on through scene loads; later copies destroy
// themselves.
#include "shell/keep_in_all_scenes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace lawh {
namespace {

constexpr const char* kTag = "Keeper";

// The tag is given twice: on the object, where the engine's search finds it, and in the component,
// which needs it to recognise other keepers. Both are set before the scene's first frame.
void addKeeper(Scene& scene, const std::string& name) {
  Object& o = scene.create(name);
  o.setTag(kTag);
  o.add<KeepInAllScenes>().Tag = kTag;
}

std::vector<std::string> keeperNames(Engine& engine) {
  std::vector<std::string> names;
  for (Object* o : engine.findAllWithTag(kTag)) names.push_back(o->name());
  return names;
}

class KeepInAllScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run_.engine().registerScene("Splash", [](Scene& s) { addKeeper(s, "FromSplash"); });
    run_.engine().registerScene("Menu", [](Scene& s) { addKeeper(s, "FromMenu"); });
    run_.engine().registerScene("Twice", [](Scene& s) {
      addKeeper(s, "First");
      addKeeper(s, "Second");
    });
  }
  // Steps three frames so that the load, the start of the new copy and its destruction are over
  // before a test counts the keepers.
  void load(const std::string& scene) {
    run_.engine().loadScene(scene);
    run_.step(3);
  }

  HeadlessRunner run_;
};

TEST_F(KeepInAllScenesTest, TheFirstSurvivesASceneLoadAndTheCopyInTheNextSceneDestroysItself) {
  run_.start("Splash");
  run_.step(2);
  load("Menu");
  EXPECT_EQ(keeperNames(run_.engine()), std::vector<std::string>{"FromSplash"});
  // The survivor has left the scene that made it and belongs to the engine's persistent scene,
  // which is why the load did not take it away.
  EXPECT_EQ(&run_.find("FromSplash")->scene(), &run_.engine().persistentScene());
}

TEST_F(KeepInAllScenesTest, ReturningToTheFirstSceneDestroysItsNewCopy) {
  run_.start("Splash");
  run_.step(2);
  load("Menu");
  // The new copy will also be called FromSplash, so a name could not tell the two apart; the test
  // compares the object's address instead.
  Object* survivor = run_.find("FromSplash");
  load("Splash");
  ASSERT_EQ(run_.engine().findAllWithTag(kTag).size(), 1u);
  EXPECT_EQ(run_.engine().findAllWithTag(kTag).front(), survivor);
}

// Both copies start in the same scene, with no earlier survivor to yield to. The test leaves open
// which of them stays and requires that they do not both go.
TEST_F(KeepInAllScenesTest, OfTwoCopiesMadeTogetherOneSurvives) {
  run_.start("Twice");
  run_.step(2);
  load("Menu");
  EXPECT_EQ(keeperNames(run_.engine()).size(), 1u);
}

}  // namespace
}  // namespace lawh
