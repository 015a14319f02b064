/*
 * Plays stages by walking the engine's tickOrder: -1 taps the next dot, and other entries stand
 * for a stroke, tapped in stage one and dragged in the drawing stages. Each stage ends by waiting
 * for Finish, and playAllStages stops at the first failure.
 */
#include "tracing/support/trace_script.h"

#include <string>

namespace lawh::testing {

namespace {

constexpr int kLongestWait = 60 * 30;  // frames: the slowest finishing animation takes a few seconds

int tickPlaces(TracingRun& t) {
  return t.tracing().object().find("Parts/TiksPlaces")->childCount();
}

bool finished(TracingRun& t) {
  return t.run.stepUntil([&] { return t.tracing().state().currentStatus == TracingEngine::Status::Finish; },
                         kLongestWait);
}

}  // namespace

bool playStageOne(TracingRun& t) {
  t.enterStageReady(1);
  int dot = 0;
  for (int entry : t.tracing().state().tickOrder) {
    if (entry == -1) {
      // Dots are numbered on from the tick places: with three places the first dot is tikdot_4.
      t.tapMarker("tikdot_" + std::to_string(tickPlaces(t) + ++dot));
      continue;
    }
    t.tapMarker("tik_" + std::to_string(entry));
    // Taps during a demonstration are ignored, so the next entry has to wait for its end.
    if (!t.run.stepUntil([&] { return !t.tracing().state().travelling; }, kLongestWait)) return false;
  }
  return finished(t);
}

bool playDrawingStage(TracingRun& t, int stage) {
  t.enterStageReady(stage);
  int stroke = 0, dot = 0;
  for (int entry : t.tracing().state().tickOrder) {
    if (entry == -1)
      t.tapMarker("tikdot_" + std::to_string(tickPlaces(t) + ++dot));
    else
      t.traceStroke(stroke++);
  }
  return finished(t);
}

bool playAllStages(TracingRun& t) {
  return playStageOne(t) && playDrawingStage(t, 2) && playDrawingStage(t, 3);
}

}  // namespace lawh::testing
