/*
 * Runs the frame and owns the scenes, services and queues it works on. runFrame() sets the clock
 * first, then calls the steps in a fixed order. Starts, destroys and scene switches asked for by
 * callbacks are queued and carried out at set points, so objects are not freed while a step is
 * walking them. Queued components and objects are held as Refs and looked up again when their turn
 * comes. Both ways of loading a scene end in pendingScene_, which the cleanup step hands to
 * switchScene().
 */
#include "engine/engine.h"

#include "engine/app_services.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/wav_decoder.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/component.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/render_backend.h"
#include "engine/resources.h"
#include "engine/scene_load.h"
#include "engine/scheduler.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace lawh {

namespace {
// Lets a fixed step run when rounding leaves the accumulated time a hair short of a whole step.
constexpr double kFixedEpsilon = 1e-7;
constexpr float kSceneLoadRate = 1.5f;  // progress per second of real time, up to 0.9
}  // namespace

// Members are built in the order the class declares them, not the order written here: options_
// comes first because others read it, and log_ comes before resources_ and templates_, which take
// it.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      screenWidth_(options_.screenWidth),
      screenHeight_(options_.screenHeight),
      log_(std::make_unique<Log>()),
      input_(std::make_unique<Input>()),
      tweens_(nullptr),
      physics_(std::make_unique<Physics>()),
      ui_(std::make_unique<UiSystem>(*this)),
      resources_(std::make_unique<Resources>(*log_, options_.assetRoots)),
      random_(std::make_unique<Random>(options_.seed)),
      templates_(std::make_unique<Templates>(*log_)),
      app_(std::make_unique<HeadlessAppServices>(options_.dataFolder)),
      settings_(std::make_unique<SettingsStore>(SettingsStore::inMemory())),
      scheduler_(std::make_unique<Scheduler>(*this)),
      audio_(std::make_unique<RecordingAudioBackend>()) {
  // random_ is declared after tweens_, so it does not exist yet while tweens_ is being
  // initialized; the real object has to be made here.
  tweens_ = std::make_unique<Tweens>(*random_);
  // A file that cannot be loaded is logged with its reason and gives a null clip.
  resources_->registerLoader<AudioClip>({".wav"}, [this](const std::filesystem::path& file) {
    std::string error;
    auto clip = loadWavFile(file, &error);
    if (!clip) log_->write("audio clip " + file.string() + ": " + error);
    return std::const_pointer_cast<AudioClip>(clip);
  });
  active_ = std::make_unique<Scene>(*this, "");
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
}

Engine::~Engine() {
  // Components may still use services while they are destroyed: scenes go first.
  active_->destroyAll();
  // Both scenes are emptied before either is reset, so look-ups made by components during the
  // teardown still have two scenes to search.
  persistent_->destroyAll();
  active_.reset();
  persistent_.reset();
  services_.clear();
  renderer_.reset();
  audio_.reset();
  // Comes last so that settings changed during the teardown are included.
  settings_->flush();
}

// Game time is scaled, while settings, audio and scene loads take the unscaled delta and so keep
// going at a time scale of 0. The delta is fixed here: a time scale changed during a frame counts
// from the next one.
void Engine::runFrame(float unscaledDelta) {
  time_.unscaledDelta = unscaledDelta;
  time_.delta = unscaledDelta * time_.timeScale;
  time_.sinceStart += time_.delta;
  time_.unscaledSinceStart += unscaledDelta;
  ++time_.frameCount;
  settings_->tick(unscaledDelta);

  stepInput();         // 1
  stepFixed();         // 2
  stepTouches();       // 3
  runPendingStarts();  // 4
  forEachActiveComponent([](Component& c) { c.update(); });
  advanceSceneLoads();  // 5
  scheduler_->resumeDue();
  tweens_->update(time_);  // 6
  audio_->update(unscaledDelta);
  forEachActiveComponent([](Component& c) { c.lateUpdate(); });  // 7
  // Without a renderer onGui() is not called at all.
  if (renderer_) {                                               // 8
    renderer_->render(*this);
    forEachActiveComponent([](Component& c) { c.onGui(); });
    renderer_->present();
  }
  stepEndOfFrame();  // 9
  stepCleanup();     // 10
}

int Engine::addFramePoller(std::function<void()> poll) {
  pollers_[nextPollerId_] = std::move(poll);
  // Ids only count up, so an old id cannot remove a later poller.
  return nextPollerId_++;
}

void Engine::removeFramePoller(int id) {
  pollers_.erase(id);
}

void Engine::stepInput() {
  for (auto& source : inputSources_) source->feed(*input_, time_.frameCount);
  input_->beginFrame();
  // Iterating a copy lets a poller add or remove pollers. One added now first runs next frame; one
  // removed now may still run this once.
  auto pollers = pollers_;
  for (auto& [id, poll] : pollers) poll();
}

void Engine::stepFixed() {
  runPendingStarts();
  // The remainder carries over to later frames. With steps of 0.02 s and frames of 1/60 s, the
  // first frame runs no step, and the second reaches 0.0333, runs one and keeps 0.0133.
  fixedAccumulator_ += time_.delta;
  while (fixedAccumulator_ + kFixedEpsilon >= FrameTime::kFixedStep) {
    fixedAccumulator_ -= FrameTime::kFixedStep;
    forEachActiveComponent([](Component& c) { c.fixedUpdate(); });
    physics_->checkTriggers();
  }
}

static void sendToObject(Object& o, void (Component::*call)()) {
  for (Component* c : o.getAll<Component>())
    if (c->isActiveAndEnabled()) (c->*call)();
}

void Engine::stepTouches() {
  bool uiTook = ui_->handlePointer();
  if (input_->pointerDown() && !uiTook) {
    touched_ = nullptr;
    auto cams = physics_->cameras();
    // Cameras are tried from the last to the first. One that does not cover the pointer, or whose
    // ray hits nothing, passes the press on to the next; the first hit takes it.
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
      Camera* cam = *it;
      if (!cam->pixelRect().contains(input_->pointerPosition())) continue;
      auto hit =
          physics_->raycast(cam->screenPointToRay(input_->pointerPosition()), cam->farClip, cam->cullingMask);
      if (!hit) continue;
      touched_ = Ref<Object>(hit->object);
      sendToObject(*hit->object, &Component::onTouchDown);
      break;
    }
  }
  if (input_->pointerUp()) {
    // The release goes to the object that took the press, wherever the pointer is now, unless that
    // object has gone in the meantime.
    if (Object* o = touched_.get()) sendToObject(*o, &Component::onTouchUp);
    touched_ = nullptr;
  }
}

void Engine::queueStart(Component& c) {
  pendingStarts_.emplace_back(&c);
}

void Engine::runPendingStarts() {
  // start() may queue more components, so batches are taken until none are left; moving each batch
  // out keeps those additions from disturbing the loop.
  while (!pendingStarts_.empty()) {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      // A component that is inactive now leaves the queue unstarted and must be queued again to
      // start later. The started_ test covers one queued twice.
      if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
      // Set before the call, so that queueing itself again inside start() does not start it twice.
      c->started_ = true;
      c->start();
    }
  }
}

void Engine::forEachActiveComponent(const std::function<void(Component&)>& call) {
  // Destroys wait for step 10, so the snapshot stays valid while callbacks change the tree.
  std::vector<Component*> snapshot;
  auto collect = [&](Object& o) {
    if (!o.activeSelf()) return false;
    for (auto& c : o.components()) snapshot.push_back(c.get());
    return true;
  };
  active_->forEach(collect);
  persistent_->forEach(collect);
  // Tested again at call time because an earlier callback may have switched the component off.
  // Components created during the pass are not in the snapshot and wait for a later one.
  for (Component* c : snapshot)
    if (c->started_ && c->isActiveAndEnabled()) call(*c);
}

// Unlike forEachActiveComponent(), this also visits components that are disabled or not yet
// started, and leaves out those being destroyed.
void Engine::forEachComponent(const std::function<void(Component&)>& visit, bool includeInactive) const {
  std::vector<Component*> snapshot;
  auto collect = [&](Object& o) {
    if ((!includeInactive && !o.activeSelf()) || o.destroyed()) return false;
    for (auto& c : o.components())
      if (!c->destroying_) snapshot.push_back(c.get());
    return true;
  };
  active_->forEach(collect);
  persistent_->forEach(collect);
  for (Component* c : snapshot) visit(*c);
}

void Engine::stepEndOfFrame() {
  scheduler_->resumeEndOfFrame();
}

void Engine::queueDestroy(Object& o) {
  pendingDestroys_.emplace_back(&o);
}

void Engine::stepCleanup() {
  inCleanup_ = true;
  // Destroying an object may queue others, so this repeats until the queue stays empty.
  while (!pendingDestroys_.empty()) {
    auto batch = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& ref : batch) {
      Object* o = ref.get();
      if (!o) continue;
      o->destroyNow();
      // Takes the object out of its owner's hands only after destroyNow(); it is freed at the end
      // of this pass, and a second entry for it then finds null.
      std::unique_ptr<Object> owned = o->detach();
    }
  }
  inCleanup_ = false;
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    // Cleared before the switch, so a loadScene() call made by the recipe is kept and served by
    // the next frame's cleanup.
    pendingScene_.clear();
    switchScene(name);
  }
}

void Engine::registerScene(std::string name, SceneRecipe recipe) {
  recipes_[std::move(name)] = std::move(recipe);
}

std::vector<std::string> Engine::sceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, recipe] : recipes_) names.push_back(name);
  return names;
}

bool Engine::hasScene(std::string_view name) const {
  return recipes_.find(name) != recipes_.end();
}

void Engine::loadScene(std::string name) {
  if (!hasScene(name)) {
    log_->write("unknown scene '" + name + "'");
    return;
  }
  // A later call in the same frame replaces an earlier one.
  pendingScene_ = std::move(name);
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(std::string name) {
  auto op = std::make_shared<SceneLoad>(name);
  if (!hasScene(name)) {
    log_->write("unknown scene '" + name + "'");
    // The caller gets a finished operation rather than null, so code waiting on it does not hang.
    op->done_ = true;
    return op;
  }
  sceneLoads_.push_back(op);
  return op;
}

void Engine::advanceSceneLoads() {
  for (auto& op : sceneLoads_) {
    if (op->done_) continue;
    // The minimum of 0.01 keeps a load moving even when the frame's delta is 0. At 1/60 s a frame
    // adds 0.025, so 0.9 takes about 36 frames.
    op->progress_ = std::min(0.9f, op->progress_ + std::max(time_.unscaledDelta * kSceneLoadRate, 0.01f));
    // A load waits at 0.9 while activation is not allowed, and does not displace a scene already
    // requested.
    if (op->progress_ >= 0.9f && op->allowSceneActivation && pendingScene_.empty())
      pendingScene_ = op->scene_;
  }
}

void Engine::switchScene(const std::string& name) {
  // Loads that led here are done; any other pending load is dropped with the old scene.
  for (auto& op : sceneLoads_) op->done_ = true;
  sceneLoads_.clear();
  active_->destroyAll();
  active_ = std::make_unique<Scene>(*this, name);
  // Both loading methods check hasScene() first, because at() throws on an unknown name.
  recipes_.at(name)(*active_);
}

Object* Engine::find(std::string_view name, bool includeInactive) const {
  if (Object* o = active_->find(name, includeInactive)) return o;
  return persistent_->find(name, includeInactive);
}

Object* Engine::findWithTag(std::string_view tag) const {
  auto all = findAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  active_->findAllWithTag(tag, out);
  persistent_->findAllWithTag(tag, out);
  return out;
}

void Engine::setScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
}

void Engine::setRenderer(std::unique_ptr<RenderBackend> renderer) {
  renderer_ = std::move(renderer);
}
// The old backend is destroyed here, so references taken from app() before this are no longer
// valid; the same goes for settings and audio. These three must not be null, unlike the renderer.
void Engine::setAppServices(std::unique_ptr<AppServices> app) {
  app_ = std::move(app);
}
void Engine::setSettings(std::unique_ptr<SettingsStore> settings) {
  settings_ = std::move(settings);
}
void Engine::setAudio(std::unique_ptr<AudioBackend> audio) {
  audio_ = std::move(audio);
}
void Engine::addInputSource(std::unique_ptr<InputSource> source) {
  inputSources_.push_back(std::move(source));
}

}  // namespace lawh
