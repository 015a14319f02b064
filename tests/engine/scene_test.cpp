/*
 * Checks what a scene switch builds, destroys and keeps. Asking for a scene only notes the wish;
 * at the end of that frame the old scene's objects are destroyed and the recipe registered under
 * the new name is run. Witness components write each destruction into a list shared through the
 * fixture, which shows the order and that nothing is destroyed twice. Objects marked to survive
 * move to the engine's persistent scene and go on updating.
 */
#include "engine/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics.h"

namespace lawh {
namespace {

using Lines = std::vector<std::string>;

class Witness : public Component {
 public:
  // Keeps a reference to the caller's list, which therefore has to outlive the component.
  explicit Witness(Lines& out) : out_(out) {}
  void update() override { ++updates; }
  void onDestroy() override { out_.push_back(object().name() + " destroyed"); }
  int updates = 0;

 private:
  Lines& out_;
};

// Two screens: "Menu" with a sound manager that survives loads, and "Letter".
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    run.engine().registerScene("Menu", [this](Scene& s) {
      ++menuBuilds;
      s.create("Title").add<Witness>(seen);
      s.create("Planets").addChild("Planet_1").add<Witness>(seen);
      // The recipe runs again on each return to "Menu", when the earlier manager is still alive;
      // without this check a second one would join it.
      if (!run.engine().find("SoundManager")) {
        Object& sound = s.create("SoundManager");
        sound.add<Witness>(seen);
        sound.dontDestroyOnLoad();
      }
    });
    run.engine().registerScene("Letter", [this](Scene& s) { s.create("LetterManager").add<Witness>(seen); });
    run.start("Menu");
  }
  // Declared before the runner and so destroyed after it, since the witnesses in its scenes refer
  // to this list.
  Lines seen;
  HeadlessRunner run;
  int menuBuilds = 0;
};

TEST_F(SceneTest, ASceneIsBuiltFromItsRecipeAtTheEndOfTheFrameThatAskedForIt) {
  EXPECT_EQ(run.engine().activeSceneName(), "Menu");
  EXPECT_EQ(menuBuilds, 1);
  run.engine().loadScene("Letter");
  // Still the old scene: the request takes effect only when the frame below ends.
  EXPECT_EQ(run.engine().activeSceneName(), "Menu");
  EXPECT_NE(run.find("Title"), nullptr);
  run.step();
  EXPECT_EQ(run.engine().activeSceneName(), "Letter");
  EXPECT_NE(run.find("LetterManager"), nullptr);
}

TEST_F(SceneTest, SwitchingDestroysTheOldScenesObjectsAndKeepsTheSurvivors) {
  Ref<Object> title(run.find("Title"));
  Ref<Object> planet(run.find("Planet_1"));
  Object* sound = run.find("SoundManager");
  run.engine().loadScene("Letter");
  run.step();
  EXPECT_FALSE(title);
  EXPECT_FALSE(planet);
  EXPECT_EQ(run.find("Title"), nullptr);
  // The sound manager has a witness as well, so its absence from the list shows that it was not
  // destroyed.
  EXPECT_EQ(seen, (Lines{"Title destroyed", "Planet_1 destroyed"}));
  // Compares addresses, so a manager destroyed and built anew would not do.
  EXPECT_EQ(run.find("SoundManager"), sound);
  int before = sound->get<Witness>()->updates;
  run.step(3);
  EXPECT_EQ(sound->get<Witness>()->updates, before + 3) << "a survivor keeps running";
}

TEST_F(SceneTest, ComingBackToASceneBuildsItAfreshWithoutASecondSurvivor) {
  run.engine().loadScene("Letter");
  run.step();
  run.engine().loadScene("Menu");
  run.step();
  EXPECT_EQ(menuBuilds, 2);
  EXPECT_NE(run.find("Title"), nullptr);
  EXPECT_EQ(run.engine().persistentScene().roots().size(), 1u);
}

TEST_F(SceneTest, AnUnknownSceneIsLoggedAndNothingChanges) {
  run.engine().loadScene("Nowhere");
  run.step();
  EXPECT_EQ(run.engine().activeSceneName(), "Menu");
  EXPECT_TRUE(run.engine().log().contains("unknown scene 'Nowhere'"));
  EXPECT_FALSE(run.engine().hasScene("Nowhere"));
  EXPECT_TRUE(run.engine().hasScene("Letter"));
}

TEST_F(SceneTest, ObjectsCreatedDuringTheSwitchingFrameGoWithTheOldScene) {
  run.engine().loadScene("Letter");
  // Created after the request but before the switch, so it still belongs to "Menu".
  Ref<Object> late(run.engine().activeScene().create("Late"));
  run.step();
  EXPECT_FALSE(late);
}

TEST_F(SceneTest, AnObjectDestroyedInTheSwitchingFrameIsDestroyedOnce) {
  // The object now has two reasons to go in the same frame, its own destroy and the end of its
  // scene, yet onDestroy may run only once.
  run.find("Title")->destroy();
  run.engine().loadScene("Letter");
  run.step();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Title destroyed"), 1);
}

TEST_F(SceneTest, ObjectsMadeWhileTheOldSceneIsTornDownGoWithIt) {
  // A component that leaves debris with a collider behind when it is destroyed.
  struct LeavesDebris : Component {
    // Changes the scene while it is being torn down, in two ways: with a new object, and with a
    // new component on the very object that is going. Both colliders have to leave the physics
    // with their objects.
    void onDestroy() override {
      Object& debris = object().scene().create("Debris");
      debris.add<BoxCollider>();
      object().add<BoxCollider>();
    }
  };
  run.find("Title")->add<LeavesDebris>();
  run.engine().loadScene("Letter");
  run.step();
  EXPECT_EQ(run.find("Debris"), nullptr);
  EXPECT_TRUE(run.engine().physics().colliders().empty()) << "no collider of a freed object stays registered";
  // Runs a whole frame after the teardown, which would touch anything left registered.
  run.step();
}

TEST_F(SceneTest, ScenesVisitTheirObjectsDepthFirstAndCanSkipASubtree) {
  Lines visited;
  run.engine().activeScene().forEach([&](Object& o) {
    visited.push_back(o.name());
    // Returning false leaves out the children but not the object itself, so "Planets" is listed
    // and "Planet_1" is not. The sound manager is not listed because it lives in the persistent
    // scene.
    return o.name() != "Planets";
  });
  EXPECT_EQ(visited, (Lines{"Title", "Planets"}));
}

}  // namespace
}  // namespace lawh
