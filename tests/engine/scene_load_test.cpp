/*
 * Follows a scene load that spreads over several frames: its progress, the hold before activation,
 * and routines that await it. The fixture starts in "Loading"; a test asks the engine for
 * "Letter", steps frames and watches both the returned operation and the active scene. The two
 * change together, as the operation is done only once the switch has been made.
 */
#include "engine/scene_load.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/object.h"

namespace lawh {
namespace {

class SceneLoadTest : public ::testing::Test {
 protected:
  SceneLoadTest() {
    run.engine().registerScene("Loading", [](Scene& s) { s.create("Balloons"); });
    run.engine().registerScene("Letter", [](Scene& s) { s.create("LetterManager"); });
    run.start("Loading");
  }
  Engine& engine() { return run.engine(); }
  HeadlessRunner run;
};

TEST_F(SceneLoadTest, ProgressRisesOverSeveralFramesToNineTenthsThenTheSceneSwitchesAtOne) {
  auto load = engine().loadSceneAsync("Letter");
  EXPECT_EQ(load->progress(), 0);
  EXPECT_FALSE(load->isDone());
  std::vector<float> seen;
  // The cap of 600 frames makes a load that never ends fail the assertion below instead of looping
  // forever.
  while (!load->isDone() && seen.size() < 600) {
    run.step();
    // Asked again after the step, so the final progress of 1 stays out of the list and its last
    // entry can be required to be below 0.9.
    if (!load->isDone()) {
      seen.push_back(load->progress());
      EXPECT_EQ(engine().activeSceneName(), "Loading") << "no switch before the load is done";
    }
  }
  ASSERT_TRUE(load->isDone());
  EXPECT_GE(seen.size(), 10u) << "the load takes several frames";
  // At 60 frames a second, 0.6 s is 36 frames, well inside the bounds of 10 and 60.
  EXPECT_LE(seen.size(), 60u) << "and about 0.6 s";
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
  EXPECT_GT(seen.front(), 0);
  EXPECT_LT(seen.back(), 0.9f);
  EXPECT_EQ(load->progress(), 1);
  EXPECT_EQ(engine().activeSceneName(), "Letter");
  EXPECT_NE(run.find("LetterManager"), nullptr);
  EXPECT_EQ(run.find("Balloons"), nullptr);
}

TEST_F(SceneLoadTest, WithoutActivationTheLoadHoldsAtNineTenthsUntilAllowed) {
  auto load = engine().loadSceneAsync("Letter");
  // Set before any frame runs, so the load cannot switch first. The 120 steps are twice the
  // longest load allowed above, which leaves it waiting at the hold.
  load->allowSceneActivation = false;
  run.step(120);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine().activeSceneName(), "Loading");
  load->allowSceneActivation = true;
  run.step();
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(engine().activeSceneName(), "Letter");
}

TEST_F(SceneLoadTest, ALoadGoesOnInRealTimeWhenGameTimeIsStopped) {
  engine().setTimeScale(0);
  auto load = engine().loadSceneAsync("Letter");
  run.step(120);
  EXPECT_TRUE(load->isDone());
}

class Loader : public Component {
 public:
  std::vector<std::string> notes;
  // The local keeps a share of the operation in the coroutine frame. The notes belong to the
  // component, so the last line can run only if the component outlived the switch.
  Routine loadLetter() {
    auto load = engine().loadSceneAsync("Letter");
    co_await load;
    notes.push_back("resumed in " + engine().activeSceneName() + " at " + std::to_string(load->progress()));
  }
};

TEST_F(SceneLoadTest, ARoutineOfASurvivorAwaitingTheLoadResumesInTheNewScene) {
  Object& o = engine().activeScene().create("SceneLoader");
  // Has to come before the switch, or the object and its routine would go with "Loading".
  o.dontDestroyOnLoad();
  auto& loader = o.add<Loader>();
  loader.startRoutine(loader.loadLetter());
  run.step(120);
  EXPECT_EQ(loader.notes, (std::vector<std::string>{"resumed in Letter at 1.000000"}));
}

TEST_F(SceneLoadTest, ARoutineInTheOldSceneEndsWithIt) {
  auto& loader = run.find("Balloons")->add<Loader>();
  // Reads false once the component is destroyed, where the plain reference above could no longer
  // be used.
  Ref<Loader> ref(&loader);
  RoutineHandle h = loader.startRoutine(loader.loadLetter());
  run.step(120);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(engine().activeSceneName(), "Letter");
}

TEST_F(SceneLoadTest, AnUnknownSceneIsLoggedAndTheLoadIsDoneAtOnce) {
  auto load = engine().loadSceneAsync("Nowhere");
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(engine().log().contains("unknown scene 'Nowhere'"));
  run.step();
  EXPECT_EQ(engine().activeSceneName(), "Loading");
}

}  // namespace
}  // namespace lawh
