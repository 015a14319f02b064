#pragma once

// A headless run of the tracing test scene for the tracing engine's tests: a finger that touches the
// glyph through the camera and the ray casts, the stand-ins the engine talks to, and what the sound
// manager's channels played (the recording audio backend).

#include <string>
#include <vector>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "shell/sound_manager.h"
#include "support/tracing_test_scene.h"
#include "tracing/tracing_engine.h"

namespace lawh::testing {

// The test scene's options for one glyph with its answer list.
inline TracingTestSceneOptions glyph(GlyphKind kind, int level, std::vector<int> answer) {
  TracingTestSceneOptions o;
  o.kind = kind;
  o.level = level;
  o.answer = std::move(answer);
  return o;
}

// A glyph of one straight stroke of `points` points 0.3 apart (too close to be densified), from left to
// right, with its two ticks; its answer list is {1}.
TracingTestSceneOptions straightStroke(int points, int strokes = 1);

class TracingRun {
 public:
  explicit TracingRun(TracingTestSceneOptions options = {}, HeadlessOptions headless = {});

  HeadlessRunner run;
  TracingEngine& tracing() { return *tracing_; }
  TracingTestController& controller();
  TracingTestStageButtons& stages();
  TracingTestWordAnimation& words();
  Engine& engine() { return run.engine(); }

  // --- the glyph, in world positions on the letter's plane ---
  LineRenderer& stroke(int k);  // 0-based list position
  int pointCount(int k) { return stroke(k).positionCount(); }
  Vec3 strokePoint(int k, int index);  // 0-based point index
  Object* marker(const std::string& name);
  Vec3 markerPosition(const std::string& name);

  // --- stages, as the stage selection enters them ---
  void enterStage(int stage);
  // Enters the stage and steps until its instruction has played.
  void enterStageReady(int stage);

  // --- a finger ---
  void down(Vec3 world);
  void moveTo(Vec3 world);
  void up();
  void tap(Vec3 world) { run.tapWorld(world); }
  void tapMarker(const std::string& name) { tap(markerPosition(name)); }
  // Down on point `from` of stroke k, then one frame per point up to `to` (either way), held.
  void dragAlong(int k, int from, int to);
  // The whole of stroke k, start to end, one point per frame, then lifted.
  void traceStroke(int k);

  // --- sound ---
  AudioSourceId channelSource(int channel);
  // Plays on the channel, in order.
  std::vector<RecordedAudioEvent> plays(int channel);
  int playsOf(int channel, const AudioClipPtr& clip);
  bool muted(int channel);

 private:
  Vec3 last_;
  TracingEngine* tracing_ = nullptr;
};

}  // namespace lawh::testing
