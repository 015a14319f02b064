/*
 * Checks when delayed and repeating calls run, how they are cancelled, and what time scale and the
 * owner's state do to them. Each test schedules calls on a Host component, steps the headless
 * engine a number of frames, and compares the frames noted by the callbacks. Expected frames are
 * relative to the one on which setup ended, at 60 frames per second of delay.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"

namespace lawh {
namespace {

using Frames = std::vector<std::int64_t>;

class Host : public Component {};

// Delayed calls by name on one component, observed by the frames on which they run.
class DelayedCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.engine().registerScene("S", [](Scene& s) { s.create("Host").add<Host>(); });
    run.start("S");
    host = run.find("Host")->get<Host>();
    // The engine has already counted some frames by now, so expectations add to this number
    // instead of assuming a fixed start.
    started = now();
  }
  std::int64_t now() { return run.engine().time().frameCount; }
  // A call that notes the frame it ran on into `into`.
  std::function<void()> noteInto(Frames& into) {
    // The returned call keeps a reference to the list it was given, so that list has to outlive
    // any step in which the call can still run.
    return [this, &into] { into.push_back(now()); };
  }

  HeadlessRunner run;
  Host* host = nullptr;
  std::int64_t started = 0;
  Frames calls;
};

TEST_F(DelayedCallTest, ACallRunsOnceOnTheExactFrameItsDelayEnds) {
  host->invoke("Reveal", 0.5f, noteInto(calls));
  EXPECT_TRUE(host->isInvoking("Reveal"));
  // Steps well past the due frame, 0.5 s * 60 = 30, so a second run would show up in the log.
  run.step(60);
  EXPECT_EQ(calls, (Frames{started + 30}));
  EXPECT_FALSE(host->isInvoking("Reveal"));
}

TEST_F(DelayedCallTest, ACallWithoutDelayRunsAtTheNextRoutineStep) {
  host->invoke("Now", 0, noteInto(calls));
  run.step(2);
  // Even with no delay the call does not run inside invoke; it waits for the following frame.
  EXPECT_EQ(calls, (Frames{started + 1}));
}

TEST_F(DelayedCallTest, ARepeatingCallRunsAfterItsDelayThenAtEveryInterval) {
  host->invokeRepeating("Pulse", 0.5f, 0.25f, noteInto(calls));
  // The first run comes after 30 frames and the next ones every 0.25 * 60 = 15, so 61 steps cover
  // 30, 45 and 60 but not 75.
  run.step(61);
  EXPECT_EQ(calls, (Frames{started + 30, started + 45, started + 60}));
  EXPECT_TRUE(host->isInvoking("Pulse"));
}

TEST_F(DelayedCallTest, CallsDueOnTheSameFrameRunInTheOrderTheyWereAsked) {
  std::vector<std::string> order;
  host->invoke("b", 0.2f, [&] { order.push_back("b"); });
  host->invoke("a", 0.2f, [&] { order.push_back("a"); });
  // A delay of 0.2 s is 12 frames, so this stops on the very frame both calls are due.
  run.step(12);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
}

// ---- Cancelling ----

TEST_F(DelayedCallTest, CancellingByNameStopsEveryCallOfThatNameAndNoOther) {
  Frames other;
  host->invoke("Reveal", 0.5f, noteInto(calls));
  host->invokeRepeating("Reveal", 0.1f, 0.1f, noteInto(calls));
  host->invoke("Hide", 0.5f, noteInto(other));
  // Three frames is before the repeating call's first run at frame 6, which is why the log must
  // still be empty at the end.
  run.step(3);
  host->cancelInvoke("Reveal");
  EXPECT_FALSE(host->isInvoking("Reveal"));
  EXPECT_TRUE(host->isInvoking("Hide"));
  run.step(60);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(other, (Frames{started + 30}));
}

TEST_F(DelayedCallTest, CancellingAllStopsEveryCallOfTheComponentAndNoneOfAnother) {
  auto& neighbour = run.find("Host")->addChild("Neighbour").add<Host>();
  Frames other;
  host->invoke("a", 0.1f, noteInto(calls));
  host->invokeRepeating("b", 0.1f, 0.1f, noteInto(calls));
  // Uses the same name as a call on the other component, to show that names are kept apart per
  // component.
  neighbour.invoke("a", 0.1f, noteInto(other));
  host->cancelAllInvokes();
  run.step(30);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(other, (Frames{started + 6}));
}

TEST_F(DelayedCallTest, ARepeatingCallCanCancelItself) {
  int runs = 0;
  host->invokeRepeating("Count", 0.1f, 0.1f, [&] {
    // Cancels from inside its own third run. Without that, 120 frames at one run every 6 would
    // give far more than three.
    if (++runs == 3) host->cancelInvoke("Count");
  });
  run.step(120);
  EXPECT_EQ(runs, 3);
}

TEST_F(DelayedCallTest, ACallCancelledOnTheFrameItIsDueDoesNotRun) {
  struct Canceller : Component {
    std::int64_t at = 0;
    Host* host = nullptr;
    void update() override {
      // The update on the due frame has to come before that frame's delayed calls, or the cancel
      // would arrive too late.
      if (time().frameCount == at) host->cancelInvoke("Reveal");
    }
  };
  auto& canceller = run.find("Host")->add<Canceller>();
  canceller.host = host;
  canceller.at = started + 30;
  host->invoke("Reveal", 0.5f, noteInto(calls));
  run.step(40);
  EXPECT_TRUE(calls.empty());
}

// ---- Time and owners ----

TEST_F(DelayedCallTest, ATimeScaleOfZeroHoldsDelayedCalls) {
  host->invoke("Reveal", 0.5f, noteInto(calls));
  run.engine().setTimeScale(0);
  run.step(100);
  EXPECT_TRUE(calls.empty());
  run.engine().setTimeScale(1);
  run.step(30);
  // The 100 held frames add nothing to the delay, so the full 30 frames still follow them: 100 +
  // 30 = 130.
  EXPECT_EQ(calls, (Frames{started + 130}));
}

TEST_F(DelayedCallTest, ADestroyedOwnerNeverGetsItsCalls) {
  host->invoke("Reveal", 0.5f, noteInto(calls));
  host->invokeRepeating("Pulse", 0.1f, 0.1f, noteInto(calls));
  run.find("Host")->destroy();
  run.step(60);
  EXPECT_TRUE(calls.empty());
}

TEST_F(DelayedCallTest, DeactivatingTheOwnerKeepsItsDelayedCallsOnTime) {
  host->invoke("Reveal", 0.5f, noteInto(calls));
  run.find("Host")->setActive(false);
  run.step(30);
  EXPECT_EQ(calls, (Frames{started + 30}));
}

}  // namespace
}  // namespace lawh
