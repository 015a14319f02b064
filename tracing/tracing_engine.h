#pragma once

// The tracing engine: the component on each letter object (tracing/letter_object.h) that runs the
// three tracing stages of one glyph.
//
//   stage one    the child taps each stroke's start tick and watches an object travel along it
//                (DemonstrationTravel)
//   stage two    the child drags a picture along each stroke; a coloured line follows it (GuidedDrag)
//   stage three  the child writes each stroke in chalk (ChalkDrawing)
//
// Dots are tapped in every stage (TickMarkers). The stage selection enters stages (startStageOne..Three,
// only while the status is Idle or Finish); the entry zoom (zoomLetter) asks for stage one; a finished
// stage raises the level's progress key, unlocks the next stage and praises the child (StageCompletion).
// The working state the stages share is one plain struct (TracingState); each stage class keeps what
// is its own and reaches the others through the engine.
//
// Units: world units of the letter object's plane; durations in seconds of game time, except where a
// count of frames is named. Sounds go through the SoundManager (shell/sound_channel.h): Clicks for
// clicks and effects, Effects for the travelling objects and the win sound, Voices for tick taps,
// VoiceOver for instructions and praise, DrawingLoop for the drag and chalk loops, Dragging for the
// retraction loop.
//
// What the engine reads of the activity controller, the stage selection and the word animation is in
// tracing/activity_links.h. Objects cloned at run time are named so that a stage reset finds them:
// "testParticle", "SpineObj", "MulMove" + n, and anything containing "CFX".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/physics.h"
#include "tracing/activity_links.h"
#include "tracing/authoring_line.h"
#include "tracing/chalk_drawing.h"
#include "tracing/demonstration_travel.h"
#include "tracing/finishing_runs.h"
#include "tracing/guided_drag.h"
#include "tracing/idle_hint.h"
#include "tracing/stage_completion.h"
#include "tracing/stage_entry.h"
#include "tracing/stroke_setup.h"
#include "tracing/stroke_sides.h"
#include "tracing/tick_markers.h"
#include "tracing/tracing_assets.h"
#include "tracing/tracing_state.h"

namespace lawh {

class Object;

class TracingEngine : public Component {
 public:
  using Stage = TracingState::Stage;
  using Status = TracingState::Status;

  TracingAssets assets;  // set by the letter object recipe

  static constexpr float LineWidth = 0.31f;
  static constexpr float MainLineWidth = 1.31f;
  static constexpr float TilingScale = 0.3f;

  // --- entering stages, answers, the entry zoom ---
  void startStageOne();
  void startStageTwo();
  void startStageThree();
  // Appends the level's answer list: per glyph element in drawing order, a stroke's start tick (from 1)
  // or -1 for a dot.
  void setAnswerArr(const std::vector<int>& arr);
  // Moves the letter to the board (0.6 s) and then asks the controller for stage one.
  void zoomLetter();
  bool isNumberScene() const;

  // --- for bindings of the scene editor ---
  void showTicks();
  void hideTicks();
  void stage3StartDraw();
  void stage3StopDraw();
  void makeRoll();

  // --- the state and the stages ---
  TracingState& state() { return state_; }
  const TracingState& state() const { return state_; }
  TickMarkers& markers() { return markers_; }
  DemonstrationTravel& travel() { return travel_; }
  FinishingRuns& finishing() { return finishing_; }
  GuidedDrag& drag() { return drag_; }
  ChalkDrawing& chalk() { return chalk_; }
  StageCompletion& completion() { return completion_; }
  StrokeSides& sides() { return sides_; }
  AuthoringLine& authoring() { return authoring_; }
  StrokeSetup& strokeSetup() { return setup_; }

  // --- what the stages share ---
  void setCurrentStroke(int index);
  StrokeRig* currentRig();
  Object* newSprite() const;  // the guide picture "New Sprite"
  Object* ticks() const { return ticks_.get(); }
  Object* tickPlaces() const { return tickPlaces_.get(); }
  Object* dots() const { return dots_.get(); }
  Object* stageButton(int stage) const;
  const TracingThemes& themes() const;
  LetterControllerLink* controller() const { return controller_.get(); }
  StageSelectionLink* stageSelection() const { return stages_.get(); }
  // The ray from the main camera through the pointer.
  std::optional<RaycastHit> castTouchRay(float maxDistance, unsigned layerMask) const;
  // Counts stage entries, so late callbacks of an earlier entry are ignored.
  int stageEntries() const { return entry_.entries(); }

  void start() override;
  void update() override;

 private:
  void tintBackground();
  void handleRelease();
  void handleHeldTouch();

  TracingState state_;
  TickMarkers markers_{*this};
  IdleHint idle_{*this};
  DemonstrationTravel travel_{*this};
  FinishingRuns finishing_{*this};
  GuidedDrag drag_{*this};
  ChalkDrawing chalk_{*this};
  StageCompletion completion_{*this};
  StrokeSides sides_{*this};
  StrokeSetup setup_{*this};
  StageEntry entry_{*this};
  AuthoringLine authoring_{*this};

  LinkRef<LetterControllerLink> controller_;
  LinkRef<StageSelectionLink> stages_;
  Ref<Object> tickPlaces_, dots_, ticks_;
  bool testLetter_ = false;
};

}  // namespace lawh
