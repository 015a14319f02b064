/*
 * Runs small scenes in a HeadlessRunner and compares the calls components receive with the
 * expected order. Journal components append "name.call" lines to a vector held by the fixture, and
 * many cases clear it after setup so that only the step under test is left. A scene is built at
 * the end of the first frame, so awake and onEnable are already written when startWith returns,
 * while start waits for the next frame. Some cases act from inside update to add, move or destroy
 * objects mid-frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace lawh {
namespace {

using Lines = std::vector<std::string>;

// Writes every lifecycle call it receives into a shared journal; `onUpdate` lets a case act mid-frame.
class Journal : public Component {
 public:
  // Only a reference to the vector is kept, so the vector must outlive the component. The name
  // tells several journals apart when they write to the same vector.
  explicit Journal(Lines& out, std::string name = "c") : out_(out), name_(std::move(name)) {}
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override {
    // Written before the hook runs, so lines caused by the hook follow the update line that caused
    // them.
    note("update");
    if (onUpdate) onUpdate();
  }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

  std::function<void()> onUpdate;

 private:
  // The "name.call" form is what count() and only() match on; changing it here breaks both.
  void note(const char* what) { out_.push_back(name_ + "." + what); }
  Lines& out_;
  std::string name_;
};

long count(const Lines& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

// Lines of the journal that mention `who`, in order.
Lines only(const Lines& lines, const std::string& who) {
  Lines out;
  // The dot closes the name, so asking for "a" does not also pick up lines of "added" or "adder".
  for (auto& l : lines)
    if (l.starts_with(who + ".")) out.push_back(l);
  return out;
}

// GoogleTest makes a new fixture for each case, so a case begins with an empty journal and an
// engine of its own.
class LifecycleTest : public ::testing::Test {
 protected:
  // Registers a scene built by `build` and steps its first frame (the scene is built at its end).
  void startWith(std::function<void(Scene&)> build) {
    // The scene has to be registered before start() can ask for it by name.
    run.engine().registerScene("S", std::move(build));
    run.start("S");
  }
  Lines journal;  // outlives the runner, whose teardown still writes to it
  HeadlessRunner run;
};

TEST_F(LifecycleTest, RunsInTheDocumentedOrderAcrossTheFirstFrameAndDestruction) {
  startWith([&](Scene& s) { s.create("A").add<Journal>(journal); });  // built at the end of frame 1
  EXPECT_EQ(journal, (Lines{"c.awake", "c.onEnable"}));

  journal.clear();
  run.step(3);  // four frames of 1/60 s so far: 0.0667 s hold three fixed steps of 1/50 s
  // Frame 2 holds the first fixed step (0.033 s >= 0.02 s).
  Lines firstFrame(journal.begin(), journal.begin() + 4);
  EXPECT_EQ(firstFrame, (Lines{"c.start", "c.fixedUpdate", "c.update", "c.lateUpdate"}));
  // No step was lost in frame 1, before the component existed: its 0.0167 s is short of the 0.02 s
  // one fixed step needs.
  EXPECT_EQ(count(journal, "c.fixedUpdate"), 3);

  journal.clear();
  run.find("A")->destroy();
  run.step();
  // The object still gets the rest of its last frame, so only the two final lines are compared.
  // The size check guards the index size() - 2.
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[journal.size() - 2], "c.onDisable");
  EXPECT_EQ(journal.back(), "c.onDestroy");
  EXPECT_EQ(run.find("A"), nullptr);
}

// Notes each step of one frame that reaches it, in the order the engine runs them.
class FrameWitness : public Component {
 public:
  explicit FrameWitness(Lines& out) : out_(out) {}
  void fixedUpdate() override { note("fixed step"); }
  void onTouchDown() override { note("touch"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDestroy() override { note("destroy"); }
  // Records only during the chosen frame and folds equal neighbours into one line. The folding
  // matters for fixed steps, because a 1/30 s frame can hold two of them: the two frames before it
  // leave about 0.0133 s over, and 0.0133 + 0.0333 = 0.0467 s is enough for two steps of 0.02 s.
  void note(const std::string& what) {
    if (time().frameCount == frame && (out_.empty() || out_.back() != what)) out_.push_back(what);
  }
  // Number of the one frame to record. The case sets it just before running that frame, so setup
  // frames leave no lines.
  std::int64_t frame = 0;

 private:
  Lines& out_;
};

// The coroutine holds the witness by reference across its suspension, so the witness must still
// exist when the routine resumes. The note is written on resuming, which marks the point in the
// frame where the engine continues that kind of wait.
Routine noteAfter(FrameWitness& w, bool atEndOfFrame) {
  if (atEndOfFrame)
    co_await EndOfFrame{};
  else
    co_await NextFrame{};
  w.note(atEndOfFrame ? "end of frame" : "routine");
}

TEST_F(LifecycleTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
  run.engine().registerScene("Next", [&](Scene&) { journal.push_back("scene switch"); });
  // The camera stands at z = -10 and looks along +z at the witness at the origin. The touch below
  // needs it to turn a screen point into a hit on the collider.
  startWith([](Scene& s) {
    Object& cam = s.create("Camera");
    cam.setLocalPosition({0, 0, -10});
    cam.add<Camera>();
  });
  Object& o = run.engine().activeScene().create("Witness");
  o.add<BoxCollider2D>();
  auto& w = o.add<FrameWitness>(journal);
  // Gets the witness through its first frame before the recorded one is chosen.
  run.step();
  // One more than the current count, which is the number the runFrame() call below will have.
  w.frame = run.engine().time().frameCount + 1;
  run.engine().addFramePoller([&] { w.note("input"); });
  w.startRoutine(noteAfter(w, false));
  w.startRoutine(noteAfter(w, true));
  // A delay of 0 does not run the call on the spot; it waits for its turn in the frame, after
  // update and the routines.
  w.invoke("Later", 0, [&] { w.note("delayed call"); });
  // The delay of 1/60 s is shorter than the 1/30 s frame, so the tween completes within the
  // recorded frame.
  run.engine().tweens().delay(o, 1 / 60.0f).onComplete([&] { w.note("tween"); });
  run.touchDown(run.toScreen({0, 0, 0}));
  // Destruction and the scene load are both requested before the frame runs, yet they take effect
  // at its end. The witness therefore still gets its touch, update and lateUpdate, and its
  // onDestroy comes before the new scene is built.
  o.destroy();
  run.engine().loadScene("Next");
  run.engine().runFrame(1 / 30.0f);  // long enough for a fixed step
  EXPECT_EQ(journal, (Lines{"input", "fixed step", "touch", "update", "routine", "delayed call", "tween",
                            "late", "end of frame", "destroy", "scene switch"}));
}

TEST_F(LifecycleTest, FixedStepsRunFiftyTimesPerSecondOfGameTime) {
  startWith([&](Scene& s) { s.create("A").add<Journal>(journal); });
  run.step(180);  // three seconds
  // Counting the starting frame, 181 frames make 3.0167 s. That holds 150 steps of 0.02 s, and the
  // next is due only at 3.02 s. The updates number 180 because the component was built at the end
  // of the starting frame.
  EXPECT_EQ(count(journal, "c.fixedUpdate"), 150);
  EXPECT_EQ(count(journal, "c.update"), 180);
  EXPECT_EQ(count(journal, "c.lateUpdate"), 180);
}

TEST_F(LifecycleTest, FixedStepsStopWithTheTimeScaleButFramesGoOn) {
  startWith([&](Scene& s) { s.create("A").add<Journal>(journal); });
  // The 0.0167 s gathered in the first frame is too little for a fixed step, and with a scale of 0
  // nothing is added to it.
  run.engine().setTimeScale(0);
  run.step(60);
  EXPECT_EQ(count(journal, "c.fixedUpdate"), 0);
  EXPECT_EQ(count(journal, "c.update"), 60);
}

TEST_F(LifecycleTest, ComponentsCalledEveryFrameRunInSceneOrderAndAddedOrder) {
  startWith([&](Scene& s) {
    Object& a = s.create("A");
    a.add<Journal>(journal, "a1");
    a.add<Journal>(journal, "a2");
    a.addChild("Child").add<Journal>(journal, "child");
    s.create("B").add<Journal>(journal, "b");
  });
  journal.clear();
  run.engine().setTimeScale(0);  // no fixed steps in the way
  run.step();
  // Each phase finishes for the whole scene before the next begins. Within a phase the walk goes
  // down a subtree before it reaches the next root, so the child comes before B.
  EXPECT_EQ(journal,
            (Lines{"a1.start", "a2.start", "child.start", "b.start", "a1.update", "a2.update", "child.update",
                   "b.update", "a1.lateUpdate", "a2.lateUpdate", "child.lateUpdate", "b.lateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsThatSurviveSceneLoadsComeAfterTheActiveScene) {
  startWith([&](Scene& s) {
    Object& survivor = s.create("Survivor");
    survivor.add<Journal>(journal, "survivor");
    survivor.dontDestroyOnLoad();
    s.create("Local").add<Journal>(journal, "local");
  });
  journal.clear();
  run.engine().setTimeScale(0);
  run.step();
  // The starts keep the order in which the components were created. Only update and lateUpdate put
  // the active scene ahead of the surviving object.
  EXPECT_EQ(journal, (Lines{"survivor.start", "local.start", "local.update", "survivor.update",
                            "local.lateUpdate", "survivor.lateUpdate"}));
}

TEST_F(LifecycleTest, AComponentThatNeverWokeIsNotToldOfItsDestruction) {
  startWith([](Scene& s) { s.create("Sleeping").setActive(false); });
  // The flag includes inactive objects; a plain look-up by name would return null here and the
  // dereference would fail.
  Object& sleeping = *run.engine().find("Sleeping", true);
  // Added to an inactive object, the component gets no awake, and so no onDestroy later either:
  // the two calls go in pairs.
  sleeping.add<Journal>(journal, "sleeper");
  sleeping.destroy();
  run.step();
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsBeforeItsFirstFrameOnTheNextFrame) {
  startWith([&](Scene& s) {
    auto& adder = s.create("A").add<Journal>(journal, "adder");
    adder.onUpdate = [&] {
      adder.onUpdate = nullptr;
      adder.object().add<Journal>(journal, "added");
    };
  });
  run.step();  // frame 2: the adder's first update adds the component
  // Both calls happen inside add(), while the adder's update is still running. The absence of an
  // update line shows that the new component sits out the rest of this frame.
  EXPECT_EQ(only(journal, "added"), (Lines{"added.awake", "added.onEnable"}));

  journal.clear();
  run.step();
  Lines added = only(journal, "added");
  ASSERT_FALSE(added.empty());
  // No other frame call, not even a fixed step, may come ahead of start.
  EXPECT_EQ(added.front(), "added.start");
  EXPECT_EQ(count(added, "added.start"), 1);
  EXPECT_EQ(count(added, "added.update"), 1);
}

TEST_F(LifecycleTest, ObjectsBuiltDuringUpdateAreWholeAtOnceAndGetTheirFirstFrameNext) {
  startWith([&](Scene& s) {
    auto& builder = s.create("Builder").add<Journal>(journal, "builder");
    builder.onUpdate = [&] {
      builder.onUpdate = nullptr;
      builder.object().scene().create("Built").add<Journal>(journal, "built");
    };
  });
  run.step();
  EXPECT_NE(run.find("Built"), nullptr);
  EXPECT_EQ(only(journal, "built"), (Lines{"built.awake", "built.onEnable"}));
  run.step();
  // Two frames have passed since the hook was set, but only the second counts: the frame in which
  // the object was built gave it no update.
  EXPECT_EQ(count(journal, "built.update"), 1);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsSubtreeAndReactivatingEnablesItAgain) {
  startWith([&](Scene& s) {
    Object& parent = s.create("Parent");
    parent.add<Journal>(journal, "parent");
    parent.addChild("Child").add<Journal>(journal, "child");
  });
  // Lets both components start before the parent is switched off. Otherwise the later check that
  // start is not repeated would prove nothing.
  run.step();
  Object& parent = *run.find("Parent");
  Object& child = *parent.find("Child");

  journal.clear();
  parent.setActive(false);
  // Written by setActive() itself, with no step in between, and the parent comes before the child.
  EXPECT_EQ(journal, (Lines{"parent.onDisable", "child.onDisable"}));
  // Switching the parent off leaves the child's own flag alone. That flag is what lets the child
  // come back with its parent.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());

  journal.clear();
  run.step(3);
  EXPECT_TRUE(journal.empty()) << "inactive objects get no frame calls";

  parent.setActive(true);
  EXPECT_EQ(journal, (Lines{"parent.onEnable", "child.onEnable"}));
  journal.clear();
  run.step();
  EXPECT_EQ(count(journal, "parent.start") + count(journal, "child.start"), 0) << "start runs once";
  EXPECT_EQ(count(journal, "child.update"), 1);
}

TEST_F(LifecycleTest, AChildSwitchedOffItselfStaysQuietWhenItsParentComesBack) {
  startWith([&](Scene& s) {
    Object& parent = s.create("Parent");
    parent.addChild("Child").add<Journal>(journal, "child");
  });
  Object& parent = *run.find("Parent");
  Object& child = *parent.find("Child");
  child.setActive(false);
  parent.setActive(false);
  // Drops the lines from building and switching off, so any line left at the end comes from the
  // parent's return.
  journal.clear();
  parent.setActive(true);
  run.step();
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, AComponentOnAnInactiveObjectWakesWhenTheObjectFirstBecomesActive) {
  startWith([](Scene& s) { s.create("Parent").addChild("Child"); });
  Object& parent = *run.find("Parent");
  parent.setActive(false);
  // The child's own flag is on, but its parent is off, so awake is held back.
  parent.find("Child")->add<Journal>(journal, "late");
  run.step(2);
  EXPECT_TRUE(journal.empty());

  parent.setActive(true);
  EXPECT_EQ(journal, (Lines{"late.awake", "late.onEnable"}));
  run.step();
  // The journal was not cleared after waking, so indexes 0 and 1 are awake and onEnable, and start
  // has to be next.
  EXPECT_EQ(only(journal, "late")[2], "late.start");
}

TEST_F(LifecycleTest, ADisabledComponentGetsNoFrameCallsAndStartsWhenFirstEnabled) {
  startWith([&](Scene& s) {
    auto& c = s.create("A").add<Journal>(journal);
    // By now add() has already run awake and onEnable, which is why the list below holds onDisable
    // as well. No start appears, although two frames pass.
    c.setEnabled(false);
  });
  run.step(2);
  EXPECT_EQ(journal, (Lines{"c.awake", "c.onEnable", "c.onDisable"}));

  journal.clear();
  run.find("A")->get<Journal>()->setEnabled(true);
  run.step();
  ASSERT_GE(journal.size(), 3u);
  EXPECT_EQ(journal[0], "c.onEnable");
  // The start still owed is paid on the first frame after enabling, before any other frame call.
  EXPECT_EQ(journal[1], "c.start");
}

TEST_F(LifecycleTest, DestroyingObjectsDuringUpdateTakesEffectAtTheEndOfTheFrame) {
  startWith([&](Scene& s) {
    auto& killer = s.create("Killer").add<Journal>(journal, "killer");
    s.create("Victim").add<Journal>(journal, "victim");
    killer.onUpdate = [&] {
      killer.onUpdate = nullptr;
      run.find("Victim")->destroy();
      killer.object().destroy();
    };
  });
  journal.clear();
  // Keeps fixedUpdate lines out of the exact list compared below.
  run.engine().setTimeScale(0);
  run.step();
  // Both still finish the frame they were destroyed in, then go at its end in the order of the calls.
  EXPECT_EQ(journal, (Lines{"killer.start", "victim.start", "killer.update", "victim.update",
                            "killer.lateUpdate", "victim.lateUpdate", "victim.onDisable", "victim.onDestroy",
                            "killer.onDisable", "killer.onDestroy"}));
  EXPECT_EQ(run.find("Victim"), nullptr);
  EXPECT_EQ(run.find("Killer"), nullptr);
  journal.clear();
  run.step(2);
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndClearsReferencesToThem) {
  startWith([&](Scene& s) {
    Object& parent = s.create("Parent");
    parent.add<Journal>(journal, "parent");
    parent.addChild("Child").add<Journal>(journal, "child");
  });
  // These references read as false once their target is gone, so they can be tested after the
  // step. The plain reference to the parent must not be touched after that step.
  Ref<Object> child(run.find("Parent")->find("Child"));
  Ref<Journal> childJournal(child->get<Journal>());
  Object& parent = *run.find("Parent");
  journal.clear();
  parent.destroy();
  parent.destroy();  // twice is harmless
  EXPECT_EQ(run.find("Parent"), nullptr) << "a destroyed object is no longer found";
  run.step();
  // The child receives the call through its parent, and the second destroy() adds no second call.
  EXPECT_EQ(count(journal, "parent.onDestroy"), 1);
  EXPECT_EQ(count(journal, "child.onDestroy"), 1);
  EXPECT_FALSE(child);
  EXPECT_FALSE(childJournal);
}

TEST_F(LifecycleTest, AComponentAddedWhileItsObjectIsDestroyedIsDestroyedWithIt) {
  struct AddsOnDestroy : Component {
    Lines* journal;
    // The object still counts as active at this point, so the new component wakes at once. It is
    // then taken down in the same pass, so each of its opening calls is matched by a closing one,
    // with no start in between.
    void onDestroy() override { object().add<Journal>(*journal, "late"); }
  };
  startWith([&](Scene& s) { s.create("A").add<AddsOnDestroy>().journal = &journal; });
  run.find("A")->destroy();
  run.step();
  EXPECT_EQ(journal, (Lines{"late.awake", "late.onEnable", "late.onDisable", "late.onDestroy"}));
}

TEST_F(LifecycleTest, ChangingTheTreeWhileItIsWalkedIsSafe) {
  // Each update destroys one object, adds one and moves one under another: nothing is skipped twice
  // or called after it was freed.
  startWith([&](Scene& s) {
    for (int i = 0; i < 5; ++i)
      s.create("N" + std::to_string(i)).add<Journal>(journal, "n" + std::to_string(i));
    auto& churn = s.create("Churn").add<Journal>(journal, "churn");
    churn.onUpdate = [&churn, &s, this] {
      // Destroys one root per frame: N0 first, then the others in turn. After N4 the front root is
      // Churn itself, which ends the churning.
      Object* first = s.roots().front().get();
      first->destroy();
      s.create("Fresh").add<Journal>(journal, "fresh");
      // With only two roots left, the last one is also roots()[1] and would be asked to become its
      // own child.
      if (s.roots().size() > 2) s.roots().back()->setParent(s.roots()[1].get());
      churn.object().addChild("Kid");
    };
  });
  run.step(10);
  EXPECT_GT(count(journal, "fresh.update"), 0);
  EXPECT_EQ(count(journal, "n0.onDestroy"), 1);
}

TEST_F(LifecycleTest, ScenesTornDownWithTheEngineGetTheirLastCalls) {
  {
    // A runner of its own, inside a block, so that its destructor runs before the expectation. The
    // journal belongs to the fixture and is still there to be read afterwards.
    HeadlessRunner local;
    local.engine().registerScene("S", [&](Scene& s) { s.create("A").add<Journal>(journal); });
    local.start("S");
    // Leaves only the lines written while the runner is torn down.
    journal.clear();
  }
  EXPECT_EQ(journal, (Lines{"c.onDisable", "c.onDestroy"}));
}

}  // namespace
}  // namespace lawh
