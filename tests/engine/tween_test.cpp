/*
 * Checks the tween system frame by frame: timing, delays, loops, killing, vanished targets and the
 * properties that can be tweened. The fixture runs a headless engine at 60 frames per second, so a
 * duration of 0.2 seconds is twelve frames and expectations can name exact frame numbers. A test
 * creates tweens through the engine's Tweens object, steps the runner, then compares positions or
 * the frames recorded by callbacks. Callbacks capture test locals by reference, so tweens that use
 * them must finish or be dropped before the test body ends.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace lawh {
namespace {

using Frames = std::vector<std::int64_t>;
using Lines = std::vector<std::string>;

// One object "Box" at the origin, tweened by the cases below.
class TweenTest : public ::testing::Test {
 protected:
  // The scene must be registered before start names it, and the box can be looked up only once
  // that scene is running.
  void SetUp() override {
    run.engine().registerScene("S", [](Scene& s) { s.create("Box"); });
    run.start("S");
    box = run.find("Box");
  }
  std::int64_t now() { return run.engine().time().frameCount; }
  Tweens& tweens() { return run.engine().tweens(); }
  float x() const { return box->localPosition().x; }

  HeadlessRunner run;
  Object* box = nullptr;
};

TEST_F(TweenTest, ATweenOfOneFifthOfASecondCompletesOnExactlyItsTwelfthFrame) {
  Frames completed;
  std::int64_t started = now();
  tweens().moveLocalX(*box, 10, 0.2f).setEase(Ease::Linear).onComplete([&] { completed.push_back(now()); });
  // Eleven of the twelve frames: the tween must still be short of its end, so a completion one
  // frame early fails here.
  run.step(11);
  EXPECT_TRUE(completed.empty());
  EXPECT_LT(x(), 10);
  run.step();
  EXPECT_EQ(completed, (Frames{started + 12}));
  EXPECT_EQ(x(), 10);
  // Extra frames show that the completion callback is not called a second time.
  run.step(5);
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(TweenTest, ATweenCreatedDuringAFrameTakesItsFirstStepInThatFrame) {
  struct Starter : Component {
    Frames* completed;
    void update() override {
      // Lets the tween be created on a single frame; without this check each update would start
      // another one.
      if (time().frameCount != 5) return;
      engine().tweens().moveLocalX(object(), 1, 0.2f).onComplete([this] {
        completed->push_back(time().frameCount);
      });
    }
  };
  Frames completed;
  box->add<Starter>().completed = &completed;
  run.step(20);
  EXPECT_EQ(completed, (Frames{16}));  // frames 5 to 16 are its twelve frames
}

TEST_F(TweenTest, LinearProgressIsProportionalToTime) {
  tweens().moveLocalX(*box, 12, 0.2f).setEase(Ease::Linear);
  run.step(3);
  EXPECT_NEAR(x(), 3, 1e-4);
  run.step(3);
  EXPECT_NEAR(x(), 6, 1e-4);
}

TEST_F(TweenTest, WithoutAnEaseATweenUsesTheDefaultCurve) {
  tweens().moveLocalX(*box, 100, 0.2f);
  run.step(6);
  // This line follows whatever the default curve is, while the next pins its half-way value to
  // 0.75, so a change of default makes the test fail.
  EXPECT_NEAR(x(), 100 * ease(kDefaultEase, 0.5f), 1e-3);
  EXPECT_NEAR(x(), 75, 1e-3);
}

TEST_F(TweenTest, ADelayHoldsTheValueThenStartsFromWhereTheTargetIsAtThatMoment) {
  Frames startedAt, completed;
  std::int64_t created = now();
  tweens()
      .moveLocalX(*box, 10, 0.2f)
      .setDelay(0.5f)
      .setEase(Ease::Linear)
      .onStart([&] { startedAt.push_back(now()); })
      .onComplete([&] { completed.push_back(now()); });
  run.step(10);
  box->setLocalPosition({4, 0, 0});  // moved by something else during the delay
  // With the ten frames before it this makes 29, one short of the 30 frames that a delay of 0.5
  // seconds takes.
  run.step(19);
  EXPECT_TRUE(startedAt.empty());
  EXPECT_EQ(x(), 4);
  run.step();
  EXPECT_EQ(startedAt, (Frames{created + 30}));
  // Six of twelve frames: 4 + (10 - 4) / 2 = 7. Had the start value been captured at creation, x
  // would be 5 here.
  run.step(6);
  EXPECT_NEAR(x(), 7, 1e-3) << "half-way from 4, where the target was when the delay ended";
  run.step(6);
  EXPECT_EQ(completed, (Frames{created + 42}));
  EXPECT_EQ(x(), 10);
}

TEST_F(TweenTest, DurationsAreExactToTheFrame) {
  // Most of these values have no exact float form, so summing frame times could drift by a frame;
  // 7.7 seconds, for example, must take exactly 462 frames.
  for (float duration : {0.1f, 0.2f, 0.7f, 1.3f, 3.0f, 7.7f, 12.9f}) {
    SCOPED_TRACE(duration);
    std::int64_t created = now(), completedAt = 0;
    tweens().moveLocalX(*box, 1, duration).onComplete([&] { completedAt = now(); });
    // Half a second extra leaves 30 spare frames, so a late completion is recorded and reported as
    // a wrong count. It also ends this tween before the next round reuses the box.
    run.stepSeconds(duration + 0.5f);
    EXPECT_EQ(completedAt - created, std::lround(duration * 60));
  }
}

TEST_F(TweenTest, DelaysAreExactToTheFrame) {
  for (float delay : {0.1f, 0.3f, 0.5f, 0.7f, 1.1f, 2.3f, 4.9f}) {
    SCOPED_TRACE(delay);
    std::int64_t created = now(), startedAt = 0, completedAt = 0;
    tweens().moveLocalX(*box, 1, 0.2f).setDelay(delay).onStart([&] { startedAt = now(); }).onComplete([&] {
      completedAt = now();
    });
    run.stepSeconds(delay + 0.5f);
    // The delay is rounded to whole frames and the twelve frames of the move follow it: a delay of
    // 0.7 gives a start at 42 and a completion at 54.
    int frames = int(std::lround(delay * 60));
    EXPECT_EQ(startedAt - created, frames);
    EXPECT_EQ(completedAt - created, frames + 12);
  }
}

TEST_F(TweenTest, TweensEndingOnTheSameFrameCompleteInTheOrderTheyWereCreatedAtTheirEndValue) {
  Lines order;
  Object& other = box->scene().create("Other");
  // The cast to int truncates, so a callback that ran with x at 4.999 would log 4; the target must
  // already hold its exact end value.
  tweens().moveLocalX(*box, 5, 0.2f).onComplete([&] {
    order.push_back("box at " + std::to_string(int(x())));
  });
  tweens().moveLocalX(other, 7, 0.2f).onComplete([&] {
    order.push_back("other at " + std::to_string(int(other.localPosition().x)));
  });
  // Created last but due after six frames, so it comes first; creation order decides only between
  // tweens that end on the same frame.
  tweens().delay(*box, 0.1f).onComplete([&] { order.push_back("timer"); });
  run.step(12);
  EXPECT_EQ(order, (Lines{"timer", "box at 5", "other at 7"}));
}

TEST_F(TweenTest, CompletionsComeAfterEveryFrameCallsAndBeforeLateCalls) {
  struct Watcher : Component {
    Lines* log;
    void update() override { log->push_back("update"); }
    void lateUpdate() override { log->push_back("late"); }
  };
  Lines log;
  box->add<Watcher>().log = &log;
  run.step();
  // Drops the lines of the first frame, leaving just the frame in which the one-frame timer
  // completes.
  log.clear();
  tweens().delay(*box, 1 / 60.0f).onComplete([&] { log.push_back("complete"); });
  run.step();
  EXPECT_EQ(log, (Lines{"update", "complete", "late"}));
}

TEST_F(TweenTest, ATweenCreatedInACallbackWaitsForTheNextFrame) {
  Frames next;
  tweens().delay(*box, 0.1f).onComplete([&] {
    // The timer ends on frame 6 and the new tween takes its first step on frame 7, ending on frame
    // 12. If it also stepped in the frame of the callback, it would end on frame 11.
    tweens().moveLocalX(*box, 1, 0.1f).onComplete([&] { next.push_back(now()); });
  });
  std::int64_t created = now();
  run.step(20);
  EXPECT_EQ(next, (Frames{created + 12}));
}

TEST_F(TweenTest, ATimeScaleOfZeroFreezesTweensUnlessTheyAreUnscaled) {
  Object& other = box->scene().create("Other");
  tweens().moveLocalX(*box, 1, 0.2f);
  tweens().moveLocalX(other, 1, 0.2f).setUnscaled();
  // Set after both tweens exist, so the scale has to be applied while they run and not merely when
  // they are created.
  run.engine().setTimeScale(0);
  run.step(12);
  EXPECT_EQ(x(), 0);
  EXPECT_EQ(other.localPosition().x, 1);
}

// ---- Loops ----

struct LoopCase {
  const char* name;
  LoopType type;
  // A count of -1 repeats without end, as the last case below uses it.
  int loops;
  std::vector<float> atEndOfEachLoop;  // x after 12, 24, ... frames
  int completesOnFrame;                // 0: never
};

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, PlayTheirCyclesAndEndWhereTheTypeSays) {
  const LoopCase& c = GetParam();
  std::int64_t created = now();
  std::int64_t completed = 0;
  Frames restarts;
  tweens().moveLocalX(*box, 1, 0.2f).setEase(Ease::Linear).setLoops(c.loops, c.type).onComplete([&] {
    completed = now();
  });
  std::vector<float> ends;
  std::vector<float> quarter;
  for (std::size_t i = 0; i < c.atEndOfEachLoop.size(); ++i) {
    // Three frames are a quarter of a twelve-frame loop; the nine that follow bring it to the
    // loop's end.
    run.step(3);
    quarter.push_back(x());
    run.step(9);
    ends.push_back(x());
  }
  ASSERT_EQ(ends.size(), c.atEndOfEachLoop.size());
  // On a boundary between loops a Restart tween already shows the start of the next one, which is
  // why its expected values are 0, 0 and then 1 after the final loop.
  for (std::size_t i = 0; i < ends.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(ends[i], c.atEndOfEachLoop[i], 1e-4);
  }
  // For an endless tween the callback never runs, so completed keeps its initial 0.
  EXPECT_EQ(completed, c.completesOnFrame ? created + c.completesOnFrame : 0);
  // A quarter into the second loop.
  if (quarter.size() > 1) {
    // Restart begins again at 0 and gives 0.25, Yoyo is on its way back from 1 and gives 0.75, and
    // Incremental continues from 1 and gives 1.25.
    float expected = c.type == LoopType::Restart ? 0.25f : c.type == LoopType::Yoyo ? 0.75f : 1.25f;
    EXPECT_NEAR(quarter[1], expected, 1e-4);
  }
}

// An even number of Yoyo loops ends at the start value and an odd number at the end value.
INSTANTIATE_TEST_SUITE_P(
    Tween, Loops,
    ::testing::Values(LoopCase{"RestartThrice", LoopType::Restart, 3, {0, 0, 1}, 36},
                      LoopCase{"YoyoTwiceEndsAtTheStart", LoopType::Yoyo, 2, {1, 0}, 24},
                      LoopCase{"YoyoThriceEndsAtTheEnd", LoopType::Yoyo, 3, {1, 0, 1}, 36},
                      LoopCase{
                          "IncrementalThriceAddsTheChangeEachLoop", LoopType::Incremental, 3, {1, 2, 3}, 36},
                      LoopCase{"YoyoForEverNeverCompletes", LoopType::Yoyo, -1, {1, 0, 1, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Killing ----

enum class KillBy { Handle, Id, Tag, Target, All };

struct KillCase {
  const char* name;
  KillBy by;
  // Passed on to the kill call: true jumps the tween to its end value and runs its completion
  // callback, false leaves the target where it is.
  bool complete;
};

// Runs each way of selecting a tween both with and without completion, against a second tween that
// only KillBy::All may touch.
class Killing : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(Killing, StopsTheMatchingTweenWhereItIsOrJumpsItToItsEnd) {
  const KillCase& c = GetParam();
  Object& bystander = box->scene().create("Bystander");
  int completions = 0, bystanderCompletions = 0;
  Tween& t =
      tweens().moveLocalX(*box, 10, 0.5f).setEase(Ease::Linear).setId("Zoom").setTag("Hint").onComplete([&] {
        ++completions;
      });
  // The handle is kept rather than the Tween reference, since it can still be asked about after
  // the tween has been killed.
  TweenHandle h = t.handle();
  tweens().moveLocalX(bystander, 10, 0.5f).setId("Other").setTag("Other").onComplete([&] {
    ++bystanderCompletions;
  });
  // Six of thirty frames, so x is about 2: clearly away from both the start and the end when the
  // kill comes.
  run.step(6);
  float before = x();
  int killed = 0;
  switch (c.by) {
    case KillBy::Handle:
      killed = tweens().kill(h, c.complete);
      break;
    case KillBy::Id:
      killed = tweens().killById("Zoom", c.complete);
      break;
    case KillBy::Tag:
      killed = tweens().killByTag("Hint", c.complete);
      break;
    case KillBy::Target:
      killed = tweens().killTarget(*box, c.complete);
      break;
    case KillBy::All:
      killed = tweens().killAll(c.complete);
      break;
  }
  // The kill calls return how many tweens they stopped; KillBy::All also counts the bystander.
  EXPECT_EQ(killed, c.by == KillBy::All ? 2 : 1);
  EXPECT_FALSE(tweens().isActive(h));
  EXPECT_EQ(x(), c.complete ? 10 : before);
  // Checked before any further step, so the completion callback must have run inside the kill call
  // itself.
  EXPECT_EQ(completions, c.complete ? 1 : 0);
  // Forty frames exceed the 24 that were left, so a tween that survived the kill would reach its
  // end and be noticed.
  run.step(40);
  EXPECT_EQ(x(), c.complete ? 10 : before) << "a killed tween never moves again";
  EXPECT_EQ(completions, c.complete ? 1 : 0);
  if (c.by == KillBy::All)
    EXPECT_EQ(bystanderCompletions, c.complete ? 1 : 0);
  else
    EXPECT_EQ(bystanderCompletions, 1) << "other tweens run on";
}

INSTANTIATE_TEST_SUITE_P(
    Tween, Killing,
    ::testing::Values(KillCase{"ByHandle", KillBy::Handle, false},
                      KillCase{"ByHandleCompleting", KillBy::Handle, true},
                      KillCase{"ById", KillBy::Id, false}, KillCase{"ByIdCompleting", KillBy::Id, true},
                      KillCase{"ByTag", KillBy::Tag, false}, KillCase{"ByTagCompleting", KillBy::Tag, true},
                      KillCase{"ByTarget", KillBy::Target, false},
                      KillCase{"ByTargetCompleting", KillBy::Target, true},
                      KillCase{"All", KillBy::All, false}, KillCase{"AllCompleting", KillBy::All, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, KillingATweenThatHasNotStartedItsDelayCompletesItFromItsCurrentValue) {
  box->setLocalPosition({2, 0, 0});
  tweens().moveLocalX(*box, 10, 0.5f).setDelay(1).setId("Late");
  run.step(3);
  // Only three of the delay's sixty frames have passed, so the tween has not started; completing
  // it must still put the target at its end value.
  EXPECT_EQ(tweens().killById("Late", true), 1);
  EXPECT_EQ(x(), 10);
}

TEST_F(TweenTest, QueriesSeeOnlyRunningTweens) {
  TweenHandle h = tweens().moveLocalX(*box, 1, 0.2f).setId("Pulse").handle();
  tweens().scale(*box, {2, 2, 2}, 0.4f).setId("Pulse");
  EXPECT_TRUE(tweens().isTweening(*box));
  EXPECT_TRUE(tweens().isActive(h));
  EXPECT_EQ(tweens().countById("Pulse"), 2);
  // The move ends after twelve frames and the scale after twenty-four, so just one of the two
  // tweens sharing the id is left.
  run.step(12);
  EXPECT_FALSE(tweens().isActive(h));
  EXPECT_EQ(tweens().countById("Pulse"), 1);
  run.step(12);
  EXPECT_FALSE(tweens().isTweening(*box));
  EXPECT_EQ(tweens().activeCount(), 0);
}

// ---- Targets that go away ----

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsWithoutTouchingItOrCallingBack) {
  int calls = 0;
  tweens().moveLocalX(*box, 10, 0.5f).onUpdate([&] { ++calls; }).onComplete([&] { ++calls; }).setId("Doomed");
  // Still inside its 18-frame delay when the box goes, which covers a tween that has not started
  // as well as the running one above.
  tweens().scale(*box, {3, 3, 3}, 0.1f).setDelay(0.3f).onStart([&] { ++calls; });
  run.step(3);
  box->destroy();
  run.step();  // the object is freed at the end of this frame
  // Updates during the first frames were legitimate calls; from here on even one would be an
  // error.
  calls = 0;
  run.step(40);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens().activeCount(), 0);
  EXPECT_EQ(tweens().killById("Doomed", true), 0);
}

TEST_F(TweenTest, ATweenOnAComponentStopsWithItsObject) {
  struct Volume : Component {
    float level = 0;
  };
  auto& volume = box->add<Volume>();
  int completions = 0;
  // The first argument ties the tween to the component, so it stops when the component's object is
  // destroyed, although the getter and setter are plain lambdas.
  tweens()
      .to(
          volume, std::function<float()>([&volume] { return volume.level; }),
          [&volume](float v) { volume.level = v; }, 1.0f, 0.5f)
      .onComplete([&] { ++completions; });
  run.step(6);
  EXPECT_GT(volume.level, 0);
  // The reference to volume must not be used after this, because the component goes with its
  // object; a setter still being called would write to freed memory.
  box->destroy();
  run.step(40);
  EXPECT_EQ(completions, 0);
}

// Counts the callbacks it owns into a tally that outlives it.
struct Listener : Component {
  // Must point to a list before a callback can run, as both methods use it without a check.
  std::vector<std::string>* heard = nullptr;
  void started() { heard->push_back("start"); }
  void completed() { heard->push_back("complete"); }
};

TEST_F(TweenTest, ACallbackWithAnOwnerRunsWhileTheOwnerLivesAndNeverAfter) {
  Lines heard;
  for (bool ownerGoes : {false, true}) {
    heard.clear();
    Object& holder = run.engine().activeScene().create("Holder");
    auto& owner = holder.add<Listener>();
    owner.heard = &heard;
    // The tween targets the box while its callbacks belong to the listener, so the two lifetimes
    // are separate. Both ways of naming a callback are used: a member function and a function that
    // receives the owner.
    tweens()
        .moveLocalX(*box, 10, 0.2f)
        .setDelay(0.1f)
        .onStart(owner, &Listener::started)
        .onComplete(owner, [](Listener& l) { l.completed(); });
    // Destroyed before the first step, so neither callback may be heard, though the box itself is
    // still there to be moved.
    if (ownerGoes) holder.destroy();
    // The delay and the move take 6 + 12 = 18 frames, so thirty are enough for both callbacks.
    run.step(30);
    EXPECT_EQ(heard, ownerGoes ? Lines{} : (Lines{"start", "complete"}))
        << (ownerGoes ? "owner gone" : "owner alive");
    if (!ownerGoes) holder.destroy();
    run.step();
  }
}

// ---- What tweens move ----

TEST_F(TweenTest, MoveGoesToAWorldPositionUnderAMovedParent) {
  Object& parent = box->scene().create("Parent");
  parent.setLocalPosition({100, 0, 0});
  parent.setLocalScale({2, 2, 2});
  Object& child = parent.addChild("Child");
  tweens().move(child, {110, 4, 0}, 0.2f);
  run.step(12);
  EXPECT_NEAR(child.position().x, 110, 1e-3);
  EXPECT_NEAR(child.position().y, 4, 1e-3);
  // The parent sits at 100 with a scale of 2, so world x 110 is local (110 - 100) / 2 = 5.
  EXPECT_NEAR(child.localPosition().x, 5, 1e-3);
}

TEST_F(TweenTest, ScaleRotateAnchorAndValueTweensReachTheirEnds) {
  // Gives the box the rect that the anchored position is read from below.
  box->makeRect();
  Color tint = Color::white();
  float volume = 1;
  // Five tweens run on one target at the same time, each on its own property, and must not stop or
  // disturb one another.
  tweens().scale(*box, {2, 3, 4}, 0.2f);
  tweens().rotateLocal(*box, Vec3{0, 0, 90}, 0.2f);
  tweens().anchorPos(*box, {30, -40}, 0.2f);
  tweens().to(
      *box, std::function<Color()>([&] { return tint; }), [&](Color c) { tint = c; }, Color::clear(), 0.2f);
  tweens().to(
      *box, std::function<float()>([&] { return volume; }), [&](float v) { volume = v; }, 0.25f, 0.2f);
  run.step(12);
  EXPECT_EQ(box->localScale(), (Vec3{2, 3, 4}));
  EXPECT_NEAR(box->localEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(box->rect()->anchoredPosition, (Vec2{30, -40}));
  EXPECT_EQ(tint, Color::clear());
  EXPECT_EQ(volume, 0.25f);
}

TEST_F(TweenTest, ALocalEulerTurnOfAFullCircleSpinsOnceAndEndsWhereItBegan) {
  // As rotations, 0 and 360 degrees are equal, so a shortest-way blend would stand still. Going
  // through the angles gives a real turn: 90 degrees after six of the 24 frames.
  tweens().rotateLocal(*box, Vec3{0, 0, 360}, 0.4f).setEase(Ease::Linear);
  run.step(6);
  EXPECT_NEAR(box->localEulerAngles().z, 90, 1e-2);
  run.step(6);
  EXPECT_NEAR(box->localEulerAngles().z, 180, 1e-2);
  run.step(12);
  // Compares rotations instead of the z angle, because a full circle may be read back as either 0
  // or 360.
  EXPECT_LT(Quat::angle(box->localRotation(), Quat{}), 1e-2);
}

TEST_F(TweenTest, AWorldRotationTweenTakesTheShortestWay) {
  tweens().rotate(*box, Vec3{0, 270, 0}, 0.2f).setEase(Ease::Linear);
  run.step(6);
  // Turning to 270 degrees the short way means going 90 degrees backwards, so half-way is -45 and
  // not 135.
  EXPECT_NEAR(Quat::angle(box->rotation(), Quat::euler({0, -45, 0})), 0, 0.05);
  run.step(6);
  EXPECT_NEAR(Quat::angle(box->rotation(), Quat::euler({0, 270, 0})), 0, 0.05);
}

TEST_F(TweenTest, AShakeMovesTheRotationAndComesBackToTheStart) {
  box->setLocalEulerAngles({0, 0, 30});
  Quat start = box->localRotation();
  tweens().shakeRotation(*box, 1.2f, {0, 0, 90}, 6, 14, true).setLoops(2);
  float furthest = 0;
  // Two loops of 1.2 seconds make 144 frames; stopping at 143 leaves the last one to show the
  // return to the start.
  for (int i = 0; i < 143; ++i) {
    run.step();
    furthest = std::max(furthest, Quat::angle(box->localRotation(), start));
    // The shake may swing up to its strength of 90 degrees to either side; the extra half degree
    // allows for rounding.
    EXPECT_LE(Quat::angle(box->localRotation(), start), 90.5f);
  }
  // Without this check a shake that never moved the box would pass.
  EXPECT_GT(furthest, 30);
  run.step();
  EXPECT_LT(Quat::angle(box->localRotation(), start), 1e-3);
  EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenTest, ShakesFadeOutTowardsTheirEnd) {
  Quat start = box->localRotation();
  tweens().shakeRotation(*box, 1.0f, {0, 0, 90}, 10, 90, true);
  float firstThird = 0, lastQuarter = 0;
  for (int frame = 0; frame < 60; ++frame) {
    run.step();
    float angle = Quat::angle(box->localRotation(), start);
    // Peaks are compared rather than single frames, since a shake passes through small angles at
    // its strongest too. The windows are frames 0 to 19 and 45 to 59.
    if (frame < 20) firstThird = std::max(firstThird, angle);
    if (frame >= 45) lastQuarter = std::max(lastQuarter, angle);
  }
  EXPECT_GT(firstThird, 2 * lastQuarter);
}

}  // namespace
}  // namespace lawh
