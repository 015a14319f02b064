#pragma once

// Leaving one scene for another behind the loading screen.
//
// The loading screen's parts: four found by object name when the owning component starts ("FaderBG",
// "LoadingText", "LoadingImg", "LoadingBG"; inactive objects count), the rest set by the scene (the
// balloons parent, the progress panel and its slider). Every part may be missing; a missing part is
// skipped.
//
//   loader_.screen.BalloonsParent = ...;                 // editor fields, before start()
//   loader_.screen.findByName(engine());                 // in the owner's start()
//   loader_.load(*this, "Letter", LoaderVariant::WithProgressPanel, characters);
//   loader_.checkProgress();                             // in the owner's update(), every frame
//
// load() shows the loading screen (the loading image floats) and starts a frame routine of the owner:
// its first step starts an asynchronous load and, with the progress panel, shows the panel and the
// activity characters; then every frame, until the load is done, the slider shows the progress / 0.9
// clamped to 0..1. The engine switches scenes when the load is done, so the routine dies with its owner.
// checkProgress() takes the loading screen down once the started load's progress exceeds 0.9.

#include <memory>
#include <string>

#include "engine/ref.h"
#include "engine/routine.h"

namespace lawh {

class Component;
class Engine;
class Object;
class SceneLoad;
class Slider;

struct LoadingScreen {
  static constexpr float kProgressFullAt = 0.9f;

  Ref<Object> FaderBG;      // full-screen image faded to opaque before leaving
  Ref<Object> LoadingText;  // caption shown while loading
  Ref<Object> LoadingImg;   // picture that floats while loading (it carries Floating)
  Ref<Object> LoadingBG;    // backdrop
  Ref<Object> BalloonsParent;
  Ref<Object> ProgressPanel;
  Ref<Slider> ProgressSlider;

  // Fills the four named parts from the loaded scenes.
  void findByName(Engine& engine);
  // The loading image (floating), the backdrop, the caption and the balloons.
  void show();
  // The caption, the loading image and the backdrop go off and the balloons hide.
  void hide();
};

enum class LoaderVariant { WithProgressPanel, Plain };

class SceneLoader {
 public:
  LoadingScreen screen;

  // Shows the loading screen and starts loading `scene` as a routine of `owner`. `characters` (may be
  // null) is shown with the progress panel.
  void load(Component& owner, std::string scene, LoaderVariant variant, Ref<Object> characters = {});
  // Takes the loading screen down once the started load's progress exceeds 0.9.
  void checkProgress();
  // The load started last; null before the first.
  const std::shared_ptr<SceneLoad>& operation() const { return operation_; }

 private:
  Routine loading(Engine& engine, std::string scene, LoaderVariant variant, Ref<Object> characters);
  void showProgress();

  std::shared_ptr<SceneLoad> operation_;
};

}  // namespace lawh
