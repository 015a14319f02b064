/*
 * Checks on which frame a routine goes on after each kind of wait, and what ends it for good. The
 * small coroutines here note the frame of each step in a Trace; a test starts them on a Host,
 * steps the engine a known number of frames and compares the list with the one expected. Starting
 * a routine runs it at once up to its first unmet wait, so marks before that wait fall on the
 * current frame, with no step taken. Coroutines take the Trace by reference, so it has to outlive
 * the routine that writes to it.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/object.h"

namespace lawh {
namespace {

using Frames = std::vector<std::int64_t>;

// A component that routines run on; it notes the frames its lifecycle reaches.
class Host : public Component {
 public:
  // Overwritten on each frame, so a routine that resumes in frame n and finds n here knows that
  // this frame's late calls have already run.
  void lateUpdate() override { lateFrame = time().frameCount; }
  std::int64_t lateFrame = 0;
};

// Notes the frame on which each step of a routine runs.
struct Trace {
  Engine* engine;
  Frames frames;
  // Reads the clock at the moment of the call, so a parent and its child can share one Trace and
  // the list keeps the order in which their steps ran.
  void mark() { frames.push_back(engine->time().frameCount); }
};

class RoutineTest : public ::testing::Test {
 protected:
  // The order matters: the scene is registered, then started, and only then does the host exist to
  // be found.
  void SetUp() override {
    run.engine().registerScene("S", [](Scene& s) { s.create("Host").add<Host>(); });
    run.start("S");
    host = run.find("Host")->get<Host>();
  }
  std::int64_t frame() { return run.engine().time().frameCount; }

  // Declared before trace, whose initialiser takes the engine's address from it.
  HeadlessRunner run;
  Host* host = nullptr;
  Trace trace{&run.engine(), {}};
};

// The wait is passed by value and so is copied into the coroutine frame, where it outlives the
// caller's temporary. The Trace is a reference to the test's own object.
Routine markAfter(Trace& t, WaitSeconds wait) {
  t.mark();
  co_await wait;
  t.mark();
}
Routine markAfterRealtime(Trace& t, WaitSecondsRealtime wait) {
  t.mark();
  co_await wait;
  t.mark();
}
Routine markAfterNextFrame(Trace& t) {
  t.mark();
  co_await NextFrame{};
  t.mark();
}

// ---- Waits in game time, exact to the frame at the fixed 1/60 s step ----

struct GameWait {
  // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  float seconds;
  int frames;  // after the frame the routine started in
};

class WaitsInGameTime : public RoutineTest, public ::testing::WithParamInterface<GameWait> {};

TEST_P(WaitsInGameTime, ResumeOnTheExactFrame) {
  std::int64_t started = frame();
  host->startRoutine(markAfter(trace, WaitSeconds{GetParam().seconds}));
  // Stops one frame short of the resume: for 0.5 s that is 29 steps with only the start mark
  // noted, and the single step below must add the second mark. For the zero wait this is step(0).
  run.step(GetParam().frames - 1);
  EXPECT_EQ(trace.frames.size(), 1u) << "resumed early";
  run.step();
  EXPECT_EQ(trace.frames, (Frames{started, started + GetParam().frames}));
}

// The frame counts are seconds times 60, as in 0.2 * 60 = 12. Neither 0.2f nor 0.1f is exact in
// binary, so these rows also show that rounding does not move the resume by a frame. A wait of
// zero still suspends, hence 1 and not 0.
INSTANTIATE_TEST_SUITE_P(Routine, WaitsInGameTime,
                         ::testing::Values(GameWait{"HalfASecond", 0.5f, 30}, GameWait{"OneFifth", 0.2f, 12},
                                           GameWait{"OneTenth", 0.1f, 6}, GameWait{"OneSecond", 1.0f, 60},
                                           GameWait{"ThreeSeconds", 3.0f, 180},
                                           GameWait{"ZeroWaitsForTheNextFrame", 0.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, NextFrameResumesOnTheFollowingFrame) {
  std::int64_t started = frame();
  host->startRoutine(markAfterNextFrame(trace));
  // Steps past the expected resume, so that a late or repeated mark would show up in the
  // comparison.
  run.step(3);
  EXPECT_EQ(trace.frames, (Frames{started, started + 1}));
}

TEST_F(RoutineTest, AWaitStartedDuringAFrameCountsFromThatFrame) {
  struct Starter : Component {
    Trace* trace;
    void update() override {
      // The routine starts in the middle of frame 5, not between frames as in the other tests. Its
      // 30 frames count from there, which gives 5 + 30 = 35.
      if (time().frameCount == 5) startRoutine(markAfter(*trace, WaitSeconds{0.5f}));
    }
  };
  // Set before the first step, since the member has no initial value and update() goes through it
  // at frame 5.
  run.find("Host")->add<Starter>().trace = &trace;
  run.step(40);
  EXPECT_EQ(trace.frames, (Frames{5, 35}));
}

TEST_F(RoutineTest, ATimeScaleOfZeroFreezesGameWaitsButNotRealtimeWaits) {
  Trace realtime{&run.engine(), {}};
  std::int64_t started = frame();
  host->startRoutine(markAfter(trace, WaitSeconds{0.5f}));
  host->startRoutine(markAfterRealtime(realtime, WaitSecondsRealtime{0.5f}));
  // Both waits have begun but no frame has passed yet, so the game wait still has its full 0.5 s
  // to go when time stops.
  run.engine().setTimeScale(0);
  run.step(60);
  EXPECT_EQ(realtime.frames, (Frames{started, started + 30}));
  EXPECT_EQ(trace.frames.size(), 1u) << "game time stood still";

  run.engine().setTimeScale(1);
  run.step(30);
  // 60 frozen frames add nothing to the game wait, then 30 running ones complete it: 60 + 30 = 90.
  EXPECT_EQ(trace.frames, (Frames{started, started + 90}));
}

TEST_F(RoutineTest, AHalvedTimeScaleDoublesAGameWait) {
  run.engine().setTimeScale(0.5f);
  std::int64_t started = frame();
  host->startRoutine(markAfter(trace, WaitSeconds{0.5f}));
  run.step(70);
  // At half scale a frame brings 1/120 s of game time, so 0.5 s takes 60 frames.
  EXPECT_EQ(trace.frames, (Frames{started, started + 60}));
}

// ---- Other things to wait for ----

Routine endOfFrameThenNext(Trace& t, Host& h, std::int64_t& lateFrameAtEnd) {
  // Takes the host's late frame straight after the first resume, before any other wait could let a
  // further frame go by. The NextFrame that follows shows that a resume at the end of frame 3
  // leads to frame 4, without skipping one.
  co_await EndOfFrame{};
  lateFrameAtEnd = h.lateFrame;
  t.mark();
  co_await NextFrame{};
  t.mark();
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheLateCallsOfTheSameFrame) {
  struct Starter : Component {
    Trace* trace;
    Host* host;
    // No frame has this number, so a routine that never got past its first wait cannot pass for
    // one that did.
    std::int64_t lateFrameAtEnd = -1;
    void update() override {
      if (time().frameCount == 3) startRoutine(endOfFrameThenNext(*trace, *host, lateFrameAtEnd));
    }
  };
  auto& starter = run.find("Host")->add<Starter>();
  starter.trace = &trace;
  starter.host = host;
  run.step(5);
  EXPECT_EQ(trace.frames, (Frames{3, 4}));
  EXPECT_EQ(starter.lateFrameAtEnd, 3) << "the frame's late calls ran before the end-of-frame resume";
}

Routine untilTrue(Trace& t, const bool& flag) {
  // The condition is a named local, so it lives in the coroutine frame for as long as the wait
  // needs it. It holds the flag by reference and thus sees the change the test makes later.
  auto raised = [&flag] { return flag; };
  co_await WaitUntil(raised);
  t.mark();
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFirstRoutineStepAtWhichItsConditionHolds) {
  bool flag = false;
  host->startRoutine(untilTrue(trace, flag));
  run.step(5);
  EXPECT_TRUE(trace.frames.empty());
  // Changing the flag wakes nobody by itself; the condition is looked at when routines are
  // stepped, so the resume falls in the next frame.
  flag = true;
  run.step();
  EXPECT_EQ(trace.frames, (Frames{frame()}));
}

// An operation the test finishes by hand. It overrides isDone() alone, and with it still open a
// headless run goes on stepping frames.
class ManualOperation : public AsyncOperation {
 public:
  bool isDone() const override { return done; }
  bool done = false;
};

// The routine shares ownership of the operation, which keeps it alive across the suspension even
// if the caller lets go.
Routine awaitOperation(Trace& t, std::shared_ptr<ManualOperation> op) {
  co_await op;
  t.mark();
}

TEST_F(RoutineTest, AwaitingAnAsyncOperationResumesOnTheFrameItIsFoundDone) {
  auto op = std::make_shared<ManualOperation>();
  host->startRoutine(awaitOperation(trace, op));
  run.step(10);
  EXPECT_TRUE(trace.frames.empty());
  op->done = true;
  run.step();
  EXPECT_EQ(trace.frames, (Frames{frame()}));
}

TEST_F(RoutineTest, AwaitingAnOperationThatIsAlreadyDoneDoesNotSuspend) {
  auto op = std::make_shared<ManualOperation>();
  op->done = true;
  host->startRoutine(awaitOperation(trace, op));
  // Checked without a step: the code after the await must have run before startRoutine returned.
  EXPECT_EQ(trace.frames, (Frames{frame()}));
}

// Work that a thread of its own finishes whenever the machine lets it.
class ThreadOperation : public AsyncOperation {
 public:
  ThreadOperation()
      : worker_([this] {
          // The value is stored before the notification, because a thread woken from wait(false)
          // looks at the value again and would go back to sleep if it were still false.
          done_.store(true);
          done_.notify_all();
        }) {}
  // The worker uses done_, so it has to finish before the members go; destroying a thread that is
  // still joinable would also end the program.
  ~ThreadOperation() override { worker_.join(); }
  bool isDone() const override { return done_.load(); }
  // Blocks only while the value is false and returns at once if the worker was quicker, so the
  // wake-up cannot be lost.
  void waitUntilDone() const override { done_.wait(false); }

 private:
  std::atomic<bool> done_{false};
  std::thread worker_;  // last: starts once done_ exists
};

// Takes the base type, so the same coroutine serves both the threaded operation and the one that
// never finishes.
Routine awaitAny(Trace& t, std::shared_ptr<AsyncOperation> op) {
  co_await op;
  t.mark();
}

TEST_F(RoutineTest, InAHeadlessRunWorkOffTheFrameIsAwaitedWithinTheFrame) {
  for (int i = 0; i < 20; ++i) {  // whatever the worker's pace, each goes on in its own frame
    trace.frames.clear();
    host->startRoutine(awaitAny(trace, std::make_shared<ThreadOperation>()));
    // Comes before the step, so the mark must be there when startRoutine returns, even if the
    // worker was still busy when the routine reached its await.
    EXPECT_EQ(trace.frames, (Frames{frame()})) << "operation " << i;
    run.step();
  }
}

// Never done; notes whether anyone blocked on it.
class NeverDoneOperation : public AsyncOperation {
 public:
  bool isDone() const override { return false; }
  // Notes the call and returns instead of blocking, so an engine that did wait would fail the test
  // rather than hang it.
  void waitUntilDone() const override { waited = true; }
  mutable bool waited = false;
};

TEST(RoutineInTheWindowedApp, AwaitingWorkOffTheFrameNeverBlocksAFrame) {
  Engine engine;  // not deterministic, as in the windowed app
  engine.registerScene("S", [](Scene& s) { s.create("Host").add<Host>(); });
  engine.loadScene("S");
  // The scene asked for above is built at the end of a frame, so one frame has to run before the
  // host can be found.
  engine.runFrame(FrameTime::kHeadlessStep);
  Trace trace{&engine, {}};
  auto op = std::make_shared<NeverDoneOperation>();
  engine.find("Host")->get<Host>()->startRoutine(awaitAny(trace, op));
  for (int i = 0; i < 5; ++i) engine.runFrame(FrameTime::kHeadlessStep);
  EXPECT_FALSE(op->waited);
  EXPECT_TRUE(trace.frames.empty());
}

// ---- Routines waiting for routines ----

Routine waitThenMark(Trace& t, float seconds) {
  co_await WaitSeconds{seconds};
  t.mark();
}
Routine awaitHandle(Trace& t, RoutineHandle other) {
  co_await other;
  t.mark();
}

TEST_F(RoutineTest, ARoutineAwaitingAnotherResumesOnTheFrameTheOtherEnds) {
  Trace waiter{&run.engine(), {}};
  std::int64_t started = frame();
  // The waiter is started first, so it is checked before the routine it waits for.
  auto other = std::make_shared<RoutineHandle>();
  // The waiter has to start before the handle it awaits exists. Both sides therefore share a
  // handle that is filled in afterwards, and the waiter's NextFrame puts off reading it until the
  // test has assigned it.
  struct Holder {
    static Routine waitFor(Trace& t, std::shared_ptr<RoutineHandle> h) {
      co_await NextFrame{};
      co_await *h;
      t.mark();
    }
  };
  host->startRoutine(Holder::waitFor(waiter, other));
  *other = host->startRoutine(waitThenMark(trace, 0.5f));
  // One frame more than the wait needs: a waiter that was checked too early in frame 30 and
  // resumed only in frame 31 would show up as started + 31.
  run.step(31);
  EXPECT_EQ(trace.frames, (Frames{started + 30}));
  EXPECT_EQ(waiter.frames, (Frames{started + 30}));
}

TEST_F(RoutineTest, AwaitingARoutineThatAlreadyEndedDoesNotSuspend) {
  RoutineHandle done = host->startRoutine(markAfterNextFrame(trace));
  run.step();
  ASSERT_FALSE(done.running());
  Trace waiter{&run.engine(), {}};
  host->startRoutine(awaitHandle(waiter, done));
  EXPECT_EQ(waiter.frames, (Frames{frame()}));
}

Routine parentOf(Trace& t, float childSeconds) {
  t.mark();
  // Awaiting a Routine runs it as a child that shares the Trace, so the child's last mark comes
  // just before the parent's, both in the same frame.
  co_await waitThenMark(t, childSeconds);
  t.mark();
}

TEST_F(RoutineTest, AParentResumesOnTheFrameItsNestedChildEnds) {
  std::int64_t started = frame();
  host->startRoutine(parentOf(trace, 0.5f));
  run.step(32);
  EXPECT_EQ(trace.frames, (Frames{started, started + 30, started + 30}));
}

Routine immediateChild(Trace& t) {
  t.mark();
  // With no await in the body, this statement is what makes the function a coroutine.
  co_return;
}
Routine parentOfImmediate(Trace& t) {
  co_await immediateChild(t);
  t.mark();
}

TEST_F(RoutineTest, AChildThatNeverSuspendsLetsItsParentGoOnAtOnce) {
  host->startRoutine(parentOfImmediate(trace));
  EXPECT_EQ(trace.frames, (Frames{frame(), frame()}));
}

Routine nestedThreeDeep(Trace& t) {
  // The child accounts for the marks at 0, 12 and 12. The 0.3 s that follow are 18 more frames, so
  // the last mark falls on 12 + 18 = 30 with no frame lost between the waits.
  co_await parentOf(t, 0.2f);
  co_await WaitSeconds{0.3f};
  t.mark();
}

TEST_F(RoutineTest, NestedWaitsAddUpExactly) {
  std::int64_t started = frame();
  host->startRoutine(nestedThreeDeep(trace));
  run.step(40);
  EXPECT_EQ(trace.frames, (Frames{started, started + 12, started + 12, started + 30}));
}

// Has no content; the use count of a shared pointer to it tells whether a coroutine frame still
// holds its parameter.
struct Token {};
Routine holdTokenForever([[maybe_unused]] std::shared_ptr<Token> token) {
  for (;;) co_await NextFrame{};
}
Routine parentHoldingChild([[maybe_unused]] std::shared_ptr<Token> mine, std::shared_ptr<Token> childs) {
  // Moved, so that the parent keeps no share of the child's token and the count speaks for the
  // child's frame alone.
  co_await holdTokenForever(std::move(childs));
}

TEST_F(RoutineTest, StoppingAParentStopsItsNestedChildAndReleasesBothFrames) {
  auto mine = std::make_shared<Token>(), childs = std::make_shared<Token>();
  RoutineHandle parent = host->startRoutine(parentHoldingChild(mine, childs));
  run.step(3);
  // One share is the test's and one the child's.
  EXPECT_EQ(childs.use_count(), 2);
  host->stopRoutine(parent);
  EXPECT_FALSE(parent.running());
  EXPECT_EQ(mine.use_count(), 1) << "the parent's frame was released";
  EXPECT_EQ(childs.use_count(), 1) << "the child's frame was released";
}

// ---- Stopping ----

Routine everyFrame(Trace& t) {
  // Waits before it marks, so starting it notes nothing and n steps give n marks.
  for (;;) {
    co_await NextFrame{};
    t.mark();
  }
}

TEST_F(RoutineTest, StopByNameStopsOnlyTheRoutinesOfThatName) {
  Trace other{&run.engine(), {}};
  host->startRoutine(everyFrame(trace), "Blink");
  host->startRoutine(everyFrame(trace), "Blink");
  host->startRoutine(everyFrame(other), "Float");
  run.step(2);
  host->stopRoutine("Blink");
  // Drops the marks of the two frames before the stop, so that whatever is in the lists later came
  // after it.
  trace.frames.clear();
  other.frames.clear();
  run.step(3);
  EXPECT_TRUE(trace.frames.empty());
  EXPECT_EQ(other.frames.size(), 3u);
}

TEST_F(RoutineTest, StopByHandleStopsThatRoutineOnly) {
  Trace other{&run.engine(), {}};
  RoutineHandle first = host->startRoutine(everyFrame(trace));
  RoutineHandle second = host->startRoutine(everyFrame(other));
  EXPECT_TRUE(first.running());
  host->stopRoutine(first);
  run.step(3);
  EXPECT_FALSE(first.running());
  EXPECT_TRUE(second.running());
  EXPECT_TRUE(trace.frames.empty());
  EXPECT_EQ(other.frames.size(), 3u);
}

TEST_F(RoutineTest, AHandleReadsAsFinishedOnceTheRoutineEnds) {
  RoutineHandle h = host->startRoutine(markAfterNextFrame(trace));
  EXPECT_TRUE(h.running());
  run.step();
  EXPECT_FALSE(h.running());
  // A handle that was never given a routine also reads as not running.
  EXPECT_FALSE(RoutineHandle{}.running());
}

TEST_F(RoutineTest, StopAllStopsEveryRoutineOfTheComponentAndNoOther) {
  // The neighbour sits on a child object of the host's, which shows that the stop covers one
  // component and not the objects below it.
  auto& neighbour = run.find("Host")->addChild("Neighbour").add<Host>();
  Trace other{&run.engine(), {}};
  host->startRoutine(everyFrame(trace), "a");
  host->startRoutine(everyFrame(trace));
  neighbour.startRoutine(everyFrame(other));
  host->stopAllRoutines();
  run.step(2);
  EXPECT_TRUE(trace.frames.empty());
  EXPECT_EQ(other.frames.size(), 2u);
}

Routine stopsItself(Trace& t, Host& h) {
  co_await NextFrame{};
  // The routine is running while it is stopped, so it can end only when it next gives up control.
  // Of its two marks the first is therefore made and the second is not.
  h.stopRoutine("Self");
  t.mark();  // the rest of this step still runs
  co_await NextFrame{};
  t.mark();
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextSuspension) {
  RoutineHandle h = host->startRoutine(stopsItself(trace, *host), "Self");
  run.step(3);
  EXPECT_EQ(trace.frames.size(), 1u);
  EXPECT_FALSE(h.running());
}

// ---- Stopped with their owner ----

Routine holdAndMark(Trace& t, [[maybe_unused]] std::shared_ptr<Token> token) {
  for (;;) {
    co_await NextFrame{};
    t.mark();
  }
}

enum class OwnerGoes { ObjectDestroyed, ParentDestroyed, ObjectDeactivated, ParentDeactivated };

struct OwnerCase {
  const char* name;
  OwnerGoes how;
};

class StoppedWithTheirOwner : public RoutineTest, public ::testing::WithParamInterface<OwnerCase> {};

// Each case takes the owner away in another way and expects the same end. The parent and child
// references are used after the step only in the cases that deactivated them, because in the other
// two the objects are gone by then.
TEST_P(StoppedWithTheirOwner, NeverResumeAgainAndReleaseTheirFrames) {
  Object& parent = *run.find("Host");
  Object& child = parent.addChild("Child");
  auto& owner = child.add<Host>();
  auto token = std::make_shared<Token>();
  RoutineHandle h = owner.startRoutine(holdAndMark(trace, token));
  run.step(2);
  switch (GetParam().how) {
    case OwnerGoes::ObjectDestroyed:
      child.destroy();
      break;
    case OwnerGoes::ParentDestroyed:
      parent.destroy();
      break;
    case OwnerGoes::ObjectDeactivated:
      child.setActive(false);
      break;
    case OwnerGoes::ParentDeactivated:
      parent.setActive(false);
      break;
  }
  run.step();  // destroys take effect at the end of the frame
  trace.frames.clear();
  // Brought back to show that deactivation ended the routine rather than pausing it.
  if (GetParam().how == OwnerGoes::ObjectDeactivated) child.setActive(true);
  if (GetParam().how == OwnerGoes::ParentDeactivated) parent.setActive(true);
  run.step(3);
  EXPECT_TRUE(trace.frames.empty());
  EXPECT_FALSE(h.running());
  EXPECT_EQ(token.use_count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Routine, StoppedWithTheirOwner,
                         ::testing::Values(OwnerCase{"ObjectDestroyed", OwnerGoes::ObjectDestroyed},
                                           OwnerCase{"ParentDestroyed", OwnerGoes::ParentDestroyed},
                                           OwnerCase{"ObjectDeactivated", OwnerGoes::ObjectDeactivated},
                                           OwnerCase{"ParentDeactivated", OwnerGoes::ParentDeactivated}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ADisabledComponentKeepsItsRoutinesRunning) {
  host->startRoutine(everyFrame(trace));
  // Unlike deactivating the object, disabling the component leaves its routines alone.
  host->setEnabled(false);
  run.step(2);
  EXPECT_EQ(trace.frames.size(), 2u);
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveObject) {
  run.find("Host")->setActive(false);
  RoutineHandle h = host->startRoutine(markAfterNextFrame(trace), "Late");
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(trace.frames.empty());
  EXPECT_TRUE(run.engine().log().contains("routine 'Late' not started"));
}

Routine throwsAfterAFrame(Trace& t) {
  co_await NextFrame{};
  t.mark();
  // Thrown after a suspension, so the exception arises while the engine steps the routine and not
  // inside startRoutine.
  throw std::runtime_error("no such picture");
}

TEST_F(RoutineTest, ARoutineThatThrowsEndsAndLogsWithoutReachingOtherComponents) {
  RoutineHandle h = host->startRoutine(throwsAfterAFrame(trace));
  // An exception that escaped the engine would come out of this call and fail the test.
  run.step(2);
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(run.engine().log().contains("routine failed: no such picture"));
}

}  // namespace
}  // namespace lawh
