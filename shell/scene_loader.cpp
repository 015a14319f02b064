/*
 * Covers a scene change with the loading screen and reports the load's progress. load() shows the
 * screen at once and leaves the rest to a routine of the owner, which keeps the load in
 * operation_. showProgress() and checkProgress() both read that operation, the first for the
 * slider, the second to take the screen down. findByName() has to run before load(), or the parts
 * it fills stay unset and are skipped.
 */
#include "shell/scene_loader.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/controls/slider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene_load.h"
#include "engine/set_active.h"
#include "shell/floating.h"

namespace lawh {

namespace {

constexpr const char* kFaderName = "FaderBG";
constexpr const char* kLoadingTextName = "LoadingText";
constexpr const char* kLoadingImgName = "LoadingImg";
constexpr const char* kLoadingBGName = "LoadingBG";

}  // namespace

void LoadingScreen::findByName(Engine& engine) {
  FaderBG = engine.find(kFaderName, true);
  LoadingText = engine.find(kLoadingTextName, true);
  LoadingImg = engine.find(kLoadingImgName, true);
  LoadingBG = engine.find(kLoadingBGName, true);
}

void LoadingScreen::show() {
  if (Object* img = LoadingImg.get()) {
    // Set before activation, so the flag is already true when the image turns active.
    if (auto* floating = img->get<Floating>()) floating->StartFloat = true;
    img->setActive(true);
  }
  setActive(LoadingBG, true);
  setActive(LoadingText, true);
  setActive(BalloonsParent, true);
}

void LoadingScreen::hide() {
  setActive(LoadingText, false);
  setActive(LoadingImg, false);
  setActive(LoadingBG, false);
  setActive(BalloonsParent, false);
}

void SceneLoader::load(Component& owner, std::string scene, LoaderVariant variant, Ref<Object> characters) {
  screen.show();
  // The name and the reference move into by-value parameters, because the routine goes on after
  // load() returns.
  owner.startRoutine(loading(owner.engine(), std::move(scene), variant, std::move(characters)),
                     "SceneLoader");
}

Routine SceneLoader::loading(Engine& engine, std::string scene, LoaderVariant variant,
                             Ref<Object> characters) {
  operation_ = engine.loadSceneAsync(std::move(scene));
  if (variant == LoaderVariant::WithProgressPanel) {
    setActive(screen.ProgressPanel, true);
    setActive(characters, true);
  }
  while (!operation_->isDone()) {
    if (variant == LoaderVariant::WithProgressPanel) showProgress();
    co_await NextFrame{};
  }
}

void SceneLoader::showProgress() {
  // A progress of 0.45 shows as 0.5, and anything above 0.9 stays at 1.
  if (Slider* slider = screen.ProgressSlider.get())
    slider->setValue(std::clamp(operation_->progress() / LoadingScreen::kProgressFullAt, 0.0f, 1.0f));
}

void SceneLoader::checkProgress() {
  // operation_ is null until the first load, so earlier calls do nothing. Exactly 0.9 keeps the
  // screen up.
  if (operation_ && operation_->progress() > LoadingScreen::kProgressFullAt) screen.hide();
}

}  // namespace lawh
