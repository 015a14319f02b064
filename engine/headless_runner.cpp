/*
 * Drives an engine by hand: the input methods push events, and step() runs the frames that consume
 * them. Gestures are built from both, so a press and its release fall in different frames. Scenes
 * must be registered on the engine before start() is called.
 */
#include "engine/headless_runner.h"

#include <cmath>
#include <cstdlib>

#include "engine/app_services.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"

namespace lawh {

static std::filesystem::path makeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lawh-XXXXXX").string();
  // mkdtemp fills in the X's inside the string itself and creates the folder.
  if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path() / "lawh-data";
  return pattern;
}

HeadlessRunner::HeadlessRunner(HeadlessOptions options) {
  dataFolder_ = options.dataFolder;
  if (dataFolder_.empty()) {
    dataFolder_ = makeTempFolder();
    // A folder given by the caller leaves this false and is kept when the runner goes.
    ownsDataFolder_ = true;
  }
  EngineOptions eo;
  eo.dataFolder = dataFolder_;
  eo.assetRoots = options.assetRoots;
  eo.seed = options.seed;
  eo.screenWidth = options.width;
  eo.screenHeight = options.height;
  eo.deterministic = options.waitForWorkOffTheFrame;
  engine_ = std::make_unique<Engine>(eo);
  engine_->setAppServices(std::make_unique<HeadlessAppServices>(dataFolder_));
}

HeadlessRunner::~HeadlessRunner() {
  // The engine goes first because its destructor still flushes the settings. The error code keeps
  // a failed removal from throwing out of this destructor.
  engine_.reset();
  if (ownsDataFolder_) {
    std::error_code ec;
    std::filesystem::remove_all(dataFolder_, ec);
  }
}

RecordingAudioBackend& HeadlessRunner::audio() {
  // Throws std::bad_cast if the engine was given another kind of audio backend.
  return dynamic_cast<RecordingAudioBackend&>(engine_->audio());
}

void HeadlessRunner::start(const std::string& scene) {
  engine_->loadScene(scene);
  // The switch happens in this frame's cleanup, so start() and update() of the new objects first
  // run on the next step.
  step();
}

void HeadlessRunner::step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->runFrame(kStep);
}

void HeadlessRunner::stepSeconds(float seconds) {
  // Rounding absorbs float error that truncation could turn into a lost frame; 0.005 s is 0.3 of a
  // frame and runs none.
  step(int(std::lround(seconds / kStep)));
}

bool HeadlessRunner::stepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    step();
  }
  // The last frame may have made it true; with maxFrames 0 this is the only check.
  return done();
}

static InputEvent touchEvent(InputEvent::Type type, Vec2 p, int finger) {
  InputEvent e;
  e.type = type;
  e.id = finger;
  e.position = p;
  return e;
}

void HeadlessRunner::touchDown(Vec2 p, int finger) {
  engine_->input().pushEvent(touchEvent(InputEvent::Type::TouchDown, p, finger));
}
void HeadlessRunner::touchMove(Vec2 p, int finger) {
  engine_->input().pushEvent(touchEvent(InputEvent::Type::TouchMove, p, finger));
}
void HeadlessRunner::touchUp(Vec2 p, int finger) {
  engine_->input().pushEvent(touchEvent(InputEvent::Type::TouchUp, p, finger));
}

void HeadlessRunner::tap(Vec2 p, int finger) {
  touchDown(p, finger);
  step();
  touchUp(p, finger);
  step();
}

// Three points at 2 frames each take 6 frames, plus one for the release. Without the release the
// finger stays down for later calls.
void HeadlessRunner::drag(const std::vector<Vec2>& path, int framesPerPoint, bool release, int finger) {
  if (path.empty()) return;
  touchDown(path.front(), finger);
  step(framesPerPoint);
  for (std::size_t i = 1; i < path.size(); ++i) {
    touchMove(path[i], finger);
    step(framesPerPoint);
  }
  if (release) {
    touchUp(path.back(), finger);
    step();
  }
}

void HeadlessRunner::pressKey(Key key) {
  InputEvent e;
  e.type = InputEvent::Type::KeyDown;
  e.key = key;
  engine_->input().pushEvent(e);
  step();
  e.type = InputEvent::Type::KeyUp;
  // Only queued: the release is seen in the next frame the caller steps.
  engine_->input().pushEvent(e);
}

Vec2 HeadlessRunner::toScreen(Vec3 world, Camera* camera) {
  if (!camera) camera = Camera::main(*engine_);
  if (!camera) {
    engine_->log().write("headless runner: no camera to aim through");
    // tapWorld() and dragWorld() go on with this default point.
    return {};
  }
  return camera->worldToScreenPoint(world).xy();
}

void HeadlessRunner::tapWorld(Vec3 world, Camera* camera) {
  tap(toScreen(world, camera));
}

void HeadlessRunner::dragWorld(const std::vector<Vec3>& path, int framesPerPoint, bool release) {
  std::vector<Vec2> screen;
  // Every point is projected before the drag begins, so camera movement during it is not followed.
  for (Vec3 p : path) screen.push_back(toScreen(p));
  drag(screen, framesPerPoint, release);
}

}  // namespace lawh
