/*
 * Both ways back end in back(), which picks the action from the active scene's name: the key calls
 * it directly, the button goes through FadeInScreen() first. Loads go through loader_, whose
 * screen parts are gathered in start() and whose progress is followed every frame in update(). The
 * tracing scenes hold both a map and an activity, so there back() also looks at which of them is
 * showing.
 */
#include "shell/back_navigation.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/app_services.h"
#include "engine/controls/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "shell/fade.h"
#include "shell/play_bg_loop.h"
#include "shell/sound_manager.h"

namespace lawh {

namespace {

constexpr std::string_view kMainMenu = "MainMenu";
constexpr std::array<std::string_view, 7> kActivityScenes = {
    "ColoringMain", "MyPaints", "MyLetters", "MyNumbers", "StoriesTest", "Colors", "Shapes"};
constexpr std::array<std::string_view, 2> kTracingScenes = {"Letter", "Number"};

template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// An object that is active itself but sits under an inactive parent counts as not shown.
bool shown(const Ref<Object>& o) {
  return o && o->activeInHierarchy();
}

}  // namespace

void BackNavigation::start() {
  // The search by name comes first, so the assignments below have the last word on the parts they
  // set.
  loader_.screen.findByName(engine());
  loader_.screen.FaderBG = FaderBG ? FaderBG : engine().find("FaderBG", true);
  loader_.screen.BalloonsParent = BalloonsParent;
  loader_.screen.ProgressPanel = ProgressPanel;
  loader_.screen.ProgressSlider = ProgressSlider;
  if (auto* button = object().get<Button>()) button->onClick.add(*this, &BackNavigation::FadeInScreen);
  if (RectTransform* rect = object().rect()) rect->anchoredPosition = kButtonPosition;
}

void BackNavigation::update() {
  if (engine().input().backPressed()) back();
  loader_.checkProgress();
}

void BackNavigation::FadeInScreen() {
  // The fader comes from the loading screen, not the FaderBG field, so one found by name in
  // start() is used too.
  Object* fader = loader_.screen.FaderBG.get();
  if (!fader) {
    back();
    return;
  }
  fader->setActive(true);
  SoundManager::Instance(engine()).FadeOutAudSrc(SoundChannel::Music);
  // No tween means no completion to wait for, so the else branch goes back at once; otherwise the
  // button would do nothing.
  if (Tween* fade = fadeShown(*fader, 1, kFadeToOpaqueSeconds)) {
    fade->onComplete(*this, &BackNavigation::back);
  } else {
    back();
  }
}

void BackNavigation::back() {
  SoundManager& sound = SoundManager::Instance(engine());
  sound.PlaySound(BackClip, SoundChannel::Clicks, kClickVolume);
  const std::string& scene = engine().activeSceneName();
  if (scene == kMainMenu) {
    engine().app().quit();
  } else if (isOneOf(scene, kActivityScenes)) {
    sound.FadeoutAllSounds();
    openMainMenu();
  } else if (isOneOf(scene, kTracingScenes)) {
    // The activity is one level below the map, so the first press returns to the map and the next
    // one leaves for the main menu.
    if (shown(activity.LettersObj))
      returnToMap();
    else
      openMainMenu();
  }
}

void BackNavigation::openMainMenu() {
  loader_.load(*this, std::string(kMainMenu), LoaderVariant::WithProgressPanel, ActivityCharacters);
}

void BackNavigation::returnToMap() {
  // The activity is reset before it is hidden and before the map appears.
  if (activity.ResetScene) activity.ResetScene();
  if (Object* activityObjects = activity.LettersObj.get()) activityObjects->setActive(false);
  if (Object* map = activity.LvlSelectionObj.get()) map->setActive(true);
  // After FadeInScreen() the fader is opaque and would cover the map. It is hidden only once
  // clear, or at once when there is no tween to wait for.
  if (Object* fader = loader_.screen.FaderBG.get()) {
    if (Tween* fade = fadeShown(*fader, 0, kFadeToClearSeconds))
      fade->onComplete(*fader, [](Object& cleared) { cleared.setActive(false); });
    else
      fader->setActive(false);
  }
  if (activity.OnWin) activity.OnWin();
  // Each lookup is tested, so a scene without the loop object, its "BG" child or the player still
  // gets its map back.
  if (Object* loop = engine().find("CanvasLS")) {
    if (Object* bg = loop->find("BG"))
      if (auto* player = bg->get<PlayBGLoop>()) player->PlayLoop();
  }
}

}  // namespace lawh
