#pragma once

// The engine: scenes, time and services, and the order of one frame.
//
// Engine::runFrame(seconds) runs, in this order:
//   1. input       the input sources fill this frame's touches, pointer and keys; frame pollers run
//   2. fixed       pending start() calls; fixed-rate steps (50/s of game time) with fixedUpdate() and
//                  trigger enter/exit checks after each step
//   3. touches     UI hit-test first; otherwise a ray cast to colliders, then onTouchDown/onTouchUp
//   4. update      pending start() calls, then update() on every active component
//   5. routines    asynchronous scene loads advance; frame routines whose wait ended resume;
//                  then delayed calls that are due
//   6. tweens      tweens advance and fire their callbacks; then the audio backend advances
//   7. late        lateUpdate()
//   8. render      the render backend draws cameras, objects and the UI, then the onGui() pass
//   9. end         routines waiting for the end of the frame resume (captures read the frame here)
//  10. cleanup     deferred destroys; a requested scene switch happens last
//
// Ownership: the engine owns its scenes and services. Backends (renderer, input sources, app services,
// settings store, audio) are handed over as unique_ptrs; headless ones are the defaults: no renderer,
// the recording audio backend, an in-memory settings store, HeadlessAppServices.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace lawh {

class Object;
class Component;
class Input;
class InputSource;
class Tweens;
class Physics;
class UiSystem;
class Log;
class Resources;
class Random;
class Templates;
class AppServices;
class AudioBackend;
class RenderBackend;
class SettingsStore;
class Scheduler;
class SceneLoad;

struct EngineOptions {
  std::filesystem::path dataFolder;               // persistent data; empty: a temporary folder is not made
  std::vector<std::filesystem::path> assetRoots;  // searched in order by Resources
  std::uint32_t seed = 1;                         // every random draw goes through one seeded generator
  int screenWidth = 1280, screenHeight = 720;     // pixels
  // Frame for frame the same from run to run (headless runs, tests): a routine that awaits work done
  // off the frame (a picture being written) waits for it in that frame, so no frame depends on how fast
  // a worker thread was. The windowed app keeps it off, so that no frame waits for a worker.
  bool deterministic = false;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- the frame ---
  void runFrame(float unscaledDeltaSeconds);
  const FrameTime& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale; }
  // Called at step 1 of every frame (e.g. to poll web transfers). Returns an id for removeFramePoller.
  int addFramePoller(std::function<void()> poll);
  void removeFramePoller(int id);

  // --- scenes ---
  void registerScene(std::string name, SceneRecipe recipe);
  bool hasScene(std::string_view name) const;
  // Every registered scene's name, in alphabetical order.
  std::vector<std::string> sceneNames() const;
  // Switches to the scene at the end of this frame (step 10). Unknown names log and do nothing.
  void loadScene(std::string name);
  // Starts an asynchronous load: its progress rises from 0 to 0.9 over several frames (about 0.6 s),
  // then the scene switches at the end of that frame and the operation is done (progress 1).
  std::shared_ptr<SceneLoad> loadSceneAsync(std::string name);
  Scene& activeScene() { return *active_; }
  const std::string& activeSceneName() const { return active_->name(); }
  Scene& persistentScene() { return *persistent_; }

  // Look-ups across the loaded scenes (active scene first, then the persistent one).
  Object* find(std::string_view name, bool includeInactive = false) const;
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  // Every component of type T on active objects of the loaded scenes.
  template <class T>
  std::vector<T*> findComponents() const {
    std::vector<T*> out;
    forEachComponent([&](Component& c) {
      if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
    });
    return out;
  }
  template <class T>
  T* findComponent() const {
    auto all = findComponents<T>();
    return all.empty() ? nullptr : all.front();
  }
  void forEachComponent(const std::function<void(Component&)>& visit, bool includeInactive = false) const;

  // --- services ---
  Input& input() { return *input_; }
  Tweens& tweens() { return *tweens_; }
  Physics& physics() { return *physics_; }
  UiSystem& ui() { return *ui_; }
  Log& log() { return *log_; }
  Resources& resources() { return *resources_; }
  Random& random() { return *random_; }
  Templates& templates() { return *templates_; }
  AppServices& app() { return *app_; }
  SettingsStore& settings() { return *settings_; }
  Scheduler& scheduler() { return *scheduler_; }
  AudioBackend& audio() { return *audio_; }
  RenderBackend* renderer() { return renderer_.get(); }
  const EngineOptions& options() const { return options_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void setScreenSize(int width, int height);

  // Services of the layers above the engine (the web client, the credential store, usage events...),
  // one per type, owned by the engine and destroyed after the scenes. service<T>() is null when absent.
  template <class T>
  T& provide(std::shared_ptr<T> service) {
    T& ref = *service;
    services_[typeid(T)] = std::move(service);
    return ref;
  }
  template <class T>
  T* service() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  void setRenderer(std::unique_ptr<RenderBackend> renderer);
  void setAppServices(std::unique_ptr<AppServices> app);
  void setSettings(std::unique_ptr<SettingsStore> settings);
  void setAudio(std::unique_ptr<AudioBackend> audio);
  void addInputSource(std::unique_ptr<InputSource> source);

  // --- internal bookkeeping used by Object and Component ---
  void queueStart(Component& c);
  void queueDestroy(Object& o);
  bool inCleanup() const { return inCleanup_; }

 private:
  void stepInput();
  void stepFixed();
  void runPendingStarts();
  void stepTouches();
  void forEachActiveComponent(const std::function<void(Component&)>& call);
  void stepEndOfFrame();
  void stepCleanup();
  void switchScene(const std::string& name);
  void advanceSceneLoads();

  EngineOptions options_;
  FrameTime time_;
  double fixedAccumulator_ = 0;
  int screenWidth_, screenHeight_;
  std::map<std::string, SceneRecipe, std::less<>> recipes_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pendingScene_;
  std::vector<std::shared_ptr<SceneLoad>> sceneLoads_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Object>> pendingDestroys_;
  bool inCleanup_ = false;
  Ref<Object> touched_;  // the object whose collider took the pointer press
  std::map<int, std::function<void()>> pollers_;
  int nextPollerId_ = 1;

  std::map<std::type_index, std::shared_ptr<void>> services_;
  std::unique_ptr<Log> log_;
  std::unique_ptr<Input> input_;
  std::vector<std::unique_ptr<InputSource>> inputSources_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Templates> templates_;
  std::unique_ptr<AppServices> app_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<RenderBackend> renderer_;
};

}  // namespace lawh
