#pragma once

// A child's journey through the whole app, for the journey tests: the app's scenes on a headless
// runner, fingers and the back key on screen pixels only (the same path as a finger: UI hit-test, then
// the ray casts), and every frame's input recorded in the format of engine/input_script.h, so that the
// journey can be written out and replayed by `lawh --headless --input`.
//
// Glyph points come from the letter object in the scene ("Parts/Part_k" lines, "Parts/TiksPlaces",
// "Dots") and reach the screen through the activity's camera ("ActivityCamera").

#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/input.h"
#include "engine/input_script.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "platform/resource_loaders.h"
#include "scenes/all_scenes.h"
#include "shell/settings_keys.h"
#include "tracing/letter_controller.h"
#include "tracing/object_queries.h"
#include "tracing/tracing_engine.h"

namespace lawh::testing {

// Frames a finger waits after the app is ready for it, so a replay on a slower or differently
// configured app still finds the screen ready (a demonstration a few frames longer, say).
inline constexpr int kSlackFrames = 20;

class JourneyDriver {
 public:
  explicit JourneyDriver(HeadlessOptions options = screen1280x720()) : run(options) {
    registerPlatformLoaders(engine());
    registerAllScenes(engine());
    engine().settings().setInt(keys::kSplashLogin, 1);  // a parent has left the welcome screen before
  }

  static HeadlessOptions screen1280x720() {
    HeadlessOptions o;
    o.width = 1280;  // the app's default size, so the recording replays on `lawh --headless` as it is
    o.height = 720;
    return o;
  }

  HeadlessRunner run;
  Engine& engine() { return run.engine(); }
  std::string scene() { return engine().activeSceneName(); }
  Object* find(std::string_view name, bool includeInactive = false) {
    return engine().find(name, includeInactive);
  }

  // --- frames, each one's input recorded ---
  void start(const std::string& first) {
    run.start(first);
    record();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      run.step();
      record();
    }
  }
  void stepSeconds(float seconds) { step(int(seconds / HeadlessRunner::kStep + 0.5f)); }
  // Steps until `done` holds (at most `maxFrames`), then kSlackFrames more; whether it held.
  bool waitFor(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) step();
    if (!done()) return false;
    step(kSlackFrames);
    return true;
  }
  std::int64_t frame() { return engine().time().frameCount; }
  const std::vector<StampedEvent>& recorded() const { return recorder_.events(); }
  bool saveRecording(const std::filesystem::path& file) const { return recorder_.save(file); }

  // --- fingers and keys, on screen pixels from the bottom-left ---
  void down(Vec2 p) {
    run.touchDown(p);
    step();
  }
  void moveTo(Vec2 p) {
    run.touchMove(p);
    step();
  }
  void up(Vec2 p) {
    run.touchUp(p);
    step();
  }
  void tap(Vec2 p) {
    down(p);
    up(p);
  }
  // Down on the first point, one point a frame, up on the last.
  void drag(const std::vector<Vec2>& path) {
    if (path.empty()) return;
    down(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) moveTo(path[i]);
    up(path.back());
  }
  // A straight sideways swipe of `dx` pixels at height y, in `moves` moves.
  void swipe(Vec2 from, float dx, int moves = 12) {
    std::vector<Vec2> path;
    for (int i = 0; i <= moves; ++i) path.push_back({from.x + dx * float(i) / float(moves), from.y});
    drag(path);
  }
  void tapObject(const Object& uiObject) { tap(screenRect(uiObject).center()); }
  void pressBack() {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = Key::Back;
    engine().input().pushEvent(e);
    step();
    e.type = InputEvent::Type::KeyUp;
    engine().input().pushEvent(e);
    step();
  }

  // --- the tracing activity ---
  LetterController* controller() { return engine().findComponent<LetterController>(); }
  TracingEngine* tracing() {
    LetterController* c = controller();
    return c ? c->tracingEngine.get() : nullptr;
  }
  Object& letter() { return tracing()->object(); }
  Camera* activityCamera() {
    Object* o = find("ActivityCamera");
    return o ? o->get<Camera>() : nullptr;
  }
  Vec2 onScreen(Vec3 world) { return activityCamera()->worldToScreenPoint(world).xy(); }

  // Stroke k (from 1) as the finger follows it: every point of the densified line, start to end.
  std::vector<Vec2> strokeOnScreen(int k) {
    std::vector<Vec2> out;
    Object* part = letter().find("Parts/Part_" + std::to_string(k));
    if (!part || !part->get<LineRenderer>()) return out;
    for (Vec3 p : part->get<LineRenderer>()->worldPositions()) out.push_back(onScreen(p));
    return out;
  }
  // Tick place n (from 1), where the tick markers land.
  Vec2 tickOnScreen(int n) {
    Object* places = letter().find("Parts/TiksPlaces");
    std::vector<Object*> all = places ? liveChildren(*places) : std::vector<Object*>{};
    return n >= 1 && n <= int(all.size()) ? onScreen(all[std::size_t(n - 1)]->position()) : Vec2{-1, -1};
  }
  // Dot n (from 1).
  Vec2 dotOnScreen(int n) {
    Object* dots = letter().find("Dots");
    std::vector<Object*> all;
    if (dots)
      for (Object* d : liveChildren(*dots))
        if (nameContains(*d, "Dot")) all.push_back(d);
    return n >= 1 && n <= int(all.size()) ? onScreen(all[std::size_t(n - 1)]->position()) : Vec2{-1, -1};
  }

 private:
  void record() { recorder_.capture(engine().input(), engine().time().frameCount); }

  InputRecorder recorder_;
};

}  // namespace lawh::testing
