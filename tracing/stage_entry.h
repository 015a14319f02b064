#pragma once

// Entering a tracing stage (from the stage selection, only while the status is Idle or Finish): the
// last stage's celebration hides, the stage's themes are drawn, every routine, delayed call and loop of
// the last entry stops, the strokes and dots are reset for the themes (tracing/stroke_setup.h), the
// stage's markers fly in and the background takes the theme's colour.

#include "tracing/tracing_state.h"

namespace lawh {

class TracingEngine;

class StageEntry {
 public:
  explicit StageEntry(TracingEngine& tracing) : tracing_(tracing) {}

  void enter(TracingState::Stage stage);
  // Counts entries, so late callbacks of an earlier entry are ignored.
  int entries() const { return entries_; }

 private:
  void stageOne();
  void stageTwo();
  void stageThree();
  void enterStage(TracingState::Stage stage, int stageNum);
  void reset(int stageNum);
  void drawThemes(int stageNum);
  void resetRunState();

  TracingEngine& tracing_;
  int entries_ = 0;
};

}  // namespace lawh
