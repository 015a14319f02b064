/*
 * Runs the tracing scene and drives it with a simulated finger. The constructor starts the scene
 * and steps one frame before it looks up the engine, which the other methods rely on. Stroke
 * points are turned from the line's own space into world positions and then into screen touches,
 * and down, moveTo and up each step one frame so that the engine sees every touch. The sound
 * queries read the recorded play events of a channel.
 */
#include "tracing/support/tracing_run.h"

#include <stdexcept>

#include "engine/audio/audio_mixer.h"
#include "engine/engine.h"
#include "tracing/object_queries.h"

namespace lawh::testing {

TracingTestSceneOptions straightStroke(int points, int strokes) {
  Glyph g;
  g.level = 90 + strokes;
  // Centres the stroke on x = 0: five points run from -0.6 to 0.6.
  const float spacing = 0.3f, left = -0.15f * float(points - 1);
  for (int k = 0; k < strokes; ++k) {
    GlyphStroke s;
    float y = 3.0f - 3.0f * float(k);  // strokes one above the other, each a new start tick
    for (int i = 0; i < points; ++i) s.points.push_back({left + spacing * float(i), y});
    g.ticks.push_back(s.points.front());
    g.ticks.push_back(s.points.back());
    g.strokes.push_back(std::move(s));
  }
  TracingTestSceneOptions o;
  o.level = g.level;
  o.glyph = std::move(g);
  o.answer.clear();
  // Each stroke adds a start and an end tick, so stroke k starts at tick 2k + 1, counted from 1:
  // three strokes give 1, 3, 5.
  for (int k = 0; k < strokes; ++k) o.answer.push_back(2 * k + 1);
  return o;
}

TracingRun::TracingRun(TracingTestSceneOptions options, HeadlessOptions headless) : run(headless) {
  registerTracingTestScene(run.engine(), "TracingTest", std::move(options));
  run.start("TracingTest");
  run.step();  // the engine's start() has run
  tracing_ = findTracingEngine(run.engine());
  if (!tracing_) throw std::runtime_error("the tracing test scene has no tracing engine");
}

TracingTestController& TracingRun::controller() {
  return *run.find(kLetterManagerObject)->get<TracingTestController>();
}
TracingTestStageButtons& TracingRun::stages() {
  return *run.find(kStagesBtnsObject)->get<TracingTestStageButtons>();
}
TracingTestWordAnimation& TracingRun::words() {
  return *run.find(kAniScriptObject)->get<TracingTestWordAnimation>();
}

LineRenderer& TracingRun::stroke(int k) {
  return *tracing().state().lineRenderers.at(std::size_t(k));
}

Vec3 TracingRun::strokePoint(int k, int index) {
  LineRenderer& line = stroke(k);
  return line.object().transformPoint(line.getPosition(index));
}

// Gives null both when the markers' parent is absent and when it has no live child of that name;
// markerPosition turns either into an exception.
Object* TracingRun::marker(const std::string& name) {
  Object* tiks = run.find(kTiksObject);
  return tiks ? liveChild(*tiks, name) : nullptr;
}

Vec3 TracingRun::markerPosition(const std::string& name) {
  Object* m = marker(name);
  if (!m) throw std::runtime_error("no marker " + name);
  return m->position();
}

void TracingRun::enterStage(int stage) {
  if (stage == 1) tracing().startStageOne();
  if (stage == 2) tracing().startStageTwo();
  if (stage == 3) tracing().startStageThree();
}

void TracingRun::enterStageReady(int stage) {
  enterStage(stage);
  // Points at the stage's own flag, which the wait below reads again after each step; 600 frames
  // without it count as a failure.
  bool* played = stage == 1   ? &tracing().state().tipPlayed1
                 : stage == 2 ? &tracing().state().tipPlayed2
                              : &tracing().state().tipPlayed3;
  if (!run.stepUntil([played] { return *played; }, 600))
    throw std::runtime_error("the instruction never played");
}

void TracingRun::down(Vec3 world) {
  // Remembered because a release needs a position too: up() lifts the finger where it last was.
  last_ = world;
  run.touchDown(run.toScreen(world));
  run.step();
}

void TracingRun::moveTo(Vec3 world) {
  last_ = world;
  run.touchMove(run.toScreen(world));
  run.step();
}

void TracingRun::up() {
  run.touchUp(run.toScreen(last_));
  run.step();
}

void TracingRun::dragAlong(int k, int from, int to) {
  down(strokePoint(k, from));
  int step = to >= from ? 1 : -1;
  // Stops one step beyond `to`, so `to` itself is visited in both directions: from 5 to 3 moves to
  // 4 and 3. With from equal to to there is no move, just the touch.
  for (int i = from + step; i != to + step; i += step) moveTo(strokePoint(k, i));
}

void TracingRun::traceStroke(int k) {
  dragAlong(k, 0, pointCount(k) - 1);
  // dragAlong leaves the finger down, so the stroke is completed by an explicit release.
  up();
}

AudioSourceId TracingRun::channelSource(int channel) {
  return SoundManager::Instance(run.engine()).channel(channel)->sourceId();
}

std::vector<RecordedAudioEvent> TracingRun::plays(int channel) {
  return run.audio().eventsOf(AudioEvent::Kind::Play, channelSource(channel));
}

// Matches by clip name, so different clips that share a name count together; a null clip counts 0.
int TracingRun::playsOf(int channel, const AudioClipPtr& clip) {
  int n = 0;
  for (auto& e : plays(channel))
    if (clip && e.clip == clip->name()) ++n;
  return n;
}

bool TracingRun::muted(int channel) {
  return SoundManager::Instance(run.engine()).channel(channel)->mute();
}

}  // namespace lawh::testing
