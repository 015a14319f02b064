#pragma once

// The child's steps of the journey tests (the map, the three stages), as a finger does them, and what
// they wait for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/journey_driver.h"

namespace lawh::testing {

inline constexpr int kSeconds = 60;  // frames

inline bool showsLook(JourneyDriver& j, int level, const char* look) {
  Object* button = j.find("Level_" + std::to_string(level), true);
  Object* o = button ? button->find(look) : nullptr;
  return o && o->activeSelf();
}

inline bool stageReady(JourneyDriver& j, int stage) {
  TracingEngine* w = j.tracing();
  if (!w || int(w->state().currentStage) != stage - 1) return false;
  return stage == 1 ? w->state().tipPlayed1 : stage == 2 ? w->state().tipPlayed2 : w->state().tipPlayed3;
}

inline bool stageFinished(JourneyDriver& j, int stage) {
  TracingEngine* w = j.tracing();
  return w && int(w->state().currentStage) == stage - 1 &&
         w->state().currentStatus == TracingEngine::Status::Finish;
}

// --- the child's steps ---

// From the splash to the main menu, settled.
inline void reachMainMenu(JourneyDriver& j) {
  j.start("Splash");
  ASSERT_EQ(j.scene(), "Splash");
  ASSERT_TRUE(j.waitFor([&] { return j.scene() == "MainMenu"; }, 30 * kSeconds)) << "the intro never ended";
  j.stepSeconds(1.5f);
}

// Opens level `level` on the map of "Letter" and waits until the activity shows.
inline void openLevel(JourneyDriver& j, int level) {
  ASSERT_TRUE(
      j.waitFor([&] { return showsLook(j, level, "Open") || showsLook(j, level, "Achieved"); }, 5 * kSeconds))
      << "the map never refreshed";
  j.stepSeconds(1);  // the buttons' pop-in
  j.tapObject(*j.find("Level_" + std::to_string(level)));
}

// Stage one: taps each stroke's start tick and watches its demonstration, taps the dots.
inline ::testing::AssertionResult playStageOne(JourneyDriver& j) {
  if (!j.waitFor([&] { return stageReady(j, 1); }, 30 * kSeconds))
    return ::testing::AssertionFailure() << "stage one never became ready";
  int dot = 0;
  for (int entry : j.tracing()->state().tickOrder) {
    if (entry == -1) {
      j.tap(j.dotOnScreen(++dot));
      j.step(kSeconds / 2);
      continue;
    }
    j.tap(j.tickOnScreen(entry));
    if (!j.waitFor([&] { return j.tracing()->state().travelling; }, 2 * kSeconds))
      return ::testing::AssertionFailure() << "tapping tick " << entry << " started no demonstration";
    if (!j.waitFor([&] { return !j.tracing()->state().travelling; }, 30 * kSeconds))
      return ::testing::AssertionFailure() << "the demonstration from tick " << entry << " never ended";
  }
  if (!j.waitFor([&] { return stageFinished(j, 1); }, 30 * kSeconds))
    return ::testing::AssertionFailure() << "stage one never finished";
  return ::testing::AssertionSuccess();
}

// Stages two and three: the stage's button, then each stroke drawn start to end and the dots tapped.
inline ::testing::AssertionResult playDrawingStage(JourneyDriver& j, int stage) {
  j.tapObject(*j.find("Btn_" + std::to_string(stage)));
  if (!j.waitFor([&] { return stageReady(j, stage); }, 30 * kSeconds))
    return ::testing::AssertionFailure() << "stage " << stage << " never became ready";
  int stroke = 0, dot = 0;
  for (int entry : j.tracing()->state().tickOrder) {
    if (entry == -1) {
      j.tap(j.dotOnScreen(++dot));
    } else {
      std::vector<Vec2> path = j.strokeOnScreen(++stroke);
      if (path.size() < 2) return ::testing::AssertionFailure() << "stroke " << stroke << " has no points";
      j.drag(path);
    }
    j.step(kSeconds / 2);
  }
  if (!j.waitFor([&] { return stageFinished(j, stage); }, 30 * kSeconds))
    return ::testing::AssertionFailure() << "stage " << stage << " never finished";
  return ::testing::AssertionSuccess();
}

}  // namespace lawh::testing
