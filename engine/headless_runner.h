#pragma once

// The headless runner: an engine with headless backends, stepped at the fixed 1/60 s, driven by input
// that takes the real path (a tap at a world point goes through the camera, the UI hit-test and the
// ray cast, exactly as a finger would). Tests and the app's --headless mode use it.
//
//   HeadlessRunner run;                  // a fresh temporary data folder, removed afterwards
//   run.engine().registerScene("Test", recipe);
//   run.start("Test");                   // loads the scene and steps one frame
//   run.tapWorld({0, 1, 0});             // down, one frame, up, one frame
//   run.stepSeconds(2.0f);               // exactly 120 frames

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_roots.h"
#include "engine/engine.h"
#include "engine/math.h"

namespace lawh {

class Camera;
class RecordingAudioBackend;
class Object;
enum class Key;

struct HeadlessOptions {
  int width = 1920, height = 1080;
  std::uint32_t seed = 1;
  std::filesystem::path dataFolder;  // empty: a new temporary folder, removed when the runner goes
  std::vector<std::filesystem::path> assetRoots = defaultAssetRoots();
  // Routines wait in the frame for work done off it (EngineOptions::deterministic). A test that steps
  // such work itself, frame by frame, turns it off.
  bool waitForWorkOffTheFrame = true;
};

class HeadlessRunner {
 public:
  static constexpr float kStep = FrameTime::kHeadlessStep;

  explicit HeadlessRunner(HeadlessOptions options = {});
  ~HeadlessRunner();

  Engine& engine() { return *engine_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  RecordingAudioBackend& audio();

  // Loads `scene` and steps one frame, so the scene exists and its objects are created.
  void start(const std::string& scene);
  void step(int frames = 1);
  // Whole frames covering `seconds` (rounded to the nearest frame).
  void stepSeconds(float seconds);
  // Steps until `done` holds or `maxFrames` have run; returns whether it held.
  bool stepUntil(const std::function<bool()>& done, int maxFrames);

  // --- fingers, on screen pixels (origin bottom-left) ---
  void touchDown(Vec2 screen, int finger = 0);
  void touchMove(Vec2 screen, int finger = 0);
  void touchUp(Vec2 screen, int finger = 0);
  void tap(Vec2 screen, int finger = 0);  // down, a frame, up, a frame
  // Down at the first point, one move per point with `framesPerPoint` frames each, up at the last.
  void drag(const std::vector<Vec2>& path, int framesPerPoint = 1, bool release = true, int finger = 0);
  void pressKey(Key key);  // down, a frame, up

  // --- fingers, on world points seen through a camera (the main camera by default) ---
  Vec2 toScreen(Vec3 world, Camera* camera = nullptr);
  void tapWorld(Vec3 world, Camera* camera = nullptr);
  void dragWorld(const std::vector<Vec3>& path, int framesPerPoint = 1, bool release = true);

  Object* find(std::string_view name) { return engine_->find(name); }

 private:
  std::unique_ptr<Engine> engine_;
  std::filesystem::path dataFolder_;
  bool ownsDataFolder_ = false;
};

}  // namespace lawh
