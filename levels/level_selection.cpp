/*
 * Runs the level map as a chain of delayed steps. The board refresh gives the buttons their looks
 * and click listeners and starts the inviting routine; a click starts the fade, and the end of the
 * fade stores the level and swaps the map for the activity. Buttons are looked up by name at each
 * use, and a missing one is skipped. The last step sets levelChosen, which ends the inviting
 * routine at its next wake-up.
 */
#include "levels/level_selection.h"

#include "engine/camera.h"
#include "engine/controls/button.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/render/particle_system.h"
#include "engine/settings_store.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "shell/fade.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"

namespace lawh {

namespace {

constexpr float kVolume = 0.7f;
// No call here shows "Close"; it is listed so that showLook hides it.
constexpr const char* kLooks[] = {"Open", "Close", "Achieved"};

// Where a button is seen in the world, at `depth` units in front of the camera.
Vec3 worldPointOf(Engine& engine, const Object& button, float depth) {
  Camera* camera = Camera::main(engine);
  // Without a rectangle or a camera there is no screen point to convert, so the object's own
  // position serves.
  if (!button.rect() || !camera) return button.position();
  const Vec2 centre = screenRect(button).center();
  return camera->screenToWorldPoint({centre.x, centre.y, depth});
}

}  // namespace

void LevelSelection::start() {
  IsNumbersScene = engine().activeSceneName().find("Number") != std::string::npos;
  FaderScreen = engine().find("FaderBG", true);
  First_LevelNum = 1;
  invoke("CheckAllLevels", kRefreshDelay, [this] { CheckAllLevels(); });
}

Object* LevelSelection::levelButton(int n) const {
  return engine().find("Level_" + std::to_string(n), true);
}

std::string LevelSelection::completionKey(int n) const {
  return IsNumbersScene ? keys::numberCompleted(n) : keys::letterCompleted(n);
}

void LevelSelection::CheckAllLevels() {
  // The limit is the size of the map, not the progress made: on the number map a click on 10
  // passes and one on 11 is ignored.
  LevelReached = IsNumbersScene ? kNumberLevels : kLetterLevels;
  UnlockedLevelsTrans.clear();
  for (int n = First_LevelNum; n <= Num_OF_LETTERS; ++n) {
    if (engine().settings().getInt(completionKey(n)) == kAchieved) {
      AchieveLevel(n);
    } else {
      if (Object* button = levelButton(n)) UnlockedLevelsTrans.emplace_back(button);
      OpenLevel(n);
    }
    Object* button = levelButton(n);
    if (auto* clicks = button ? button->get<Button>() : nullptr) {
      // Clearing first keeps a repeated refresh from stacking listeners, which would start the
      // fade several times per click.
      clicks->onClick.removeAll();
      clicks->onClick.add(*this, [n](LevelSelection& self) { self.FadeInScreen(n); });
    }
  }
  // Has to follow the loop, whose removeAll would wipe the listeners this adds.
  if (selectStage.getallId) selectStage.getallId();
  startRoutine(inviting(), "Inviting");
}

void LevelSelection::showLook(int n, const char* shown) {
  Object* button = levelButton(n);
  if (!button) return;
  for (const char* look : kLooks)
    if (Object* o = button->find(look)) o->setActive(std::string_view(look) == shown);
}

void LevelSelection::AchieveLevel(int num) {
  showLook(num, "Achieved");
}

void LevelSelection::OpenLevel(int num) {
  showLook(num, "Open");
}

void LevelSelection::FadeInScreen(int num) {
  if (num > LevelReached) return;
  if (Object* button = levelButton(num)) ClickEffect(*button);
  SoundManager& sound = SoundManager::Instance(engine());
  sound.FadeOutAudSrc(SoundChannel::Music);
  // The level opens 0.9 + 0.5 = 1.4 s after the click, or 2.9 + 0.5 = 3.4 s when the greeting has
  // to be heard first.
  float delay = kPlainDelay;
  if (engine().settings().getString(keys::kLastSceneOpened).find("MainMenu") != std::string::npos) {
    sound.PlaySound(LetsStartAudio, SoundChannel::VoiceOver, kVolume);
    delay = kGreetingDelay;
  }
  Object* fader = FaderScreen.get();
  if (fader) fader->setActive(true);
  // When there is no fader or no tween for it, a timer of the same total length takes over, so the
  // level still opens.
  if (Tween* fade = fader ? fadeShown(*fader, 1, kFaderInSeconds) : nullptr)
    fade->setDelay(delay).onComplete(*this, [num](LevelSelection& self) { self.SelectLevel(num); });
  else
    invoke("SelectLevel", delay + kFaderInSeconds, [this, num] { SelectLevel(num); });
}

void LevelSelection::SelectLevel(int levelNum) {
  // Stored before the activity is shown, so that code run by its activation reads the new level.
  engine().settings().setInt(keys::kSelectedLevel, levelNum);
  levelChosen = true;
  if (Object* activity = LettersObj.get()) activity->setActive(true);
  if (Object* map = LvlSelectionObj.get()) map->setActive(false);
  Object* fader = FaderScreen.get();
  if (!fader) return;
  if (Tween* fade = fadeShown(*fader, 0, kFaderOutSeconds))
    fade->onComplete(*fader, [](Object& cleared) { cleared.setActive(false); });
}

void LevelSelection::pulse(Object& button, float seconds) {
  Ref<Object> target(button);
  engine()
      .tweens()
      .scale(button, Vec3::one() * kClickScale, seconds)
      .setEase(Ease::Flash)
      .onComplete([target, seconds] {
        if (target) target->engine().tweens().scale(*target, Vec3::one(), seconds).setEase(Ease::Flash);
      });
}

void LevelSelection::ClickEffect(Object& button) {
  if (ParticleSystem* star = StarParticle.get()) {
    Object& o = star->object();
    Camera* camera = Camera::main(engine());
    // The burst keeps its present distance from the camera while it moves over to the button.
    // Without a camera the depth is unused.
    const float depth = camera ? camera->worldToScreenPoint(o.position()).z : 0;
    Vec3 at = worldPointOf(engine(), button, depth);
    at.z += kStarNearer;
    o.setPosition(at);
    star->play();
  }
  SoundManager::Instance(engine()).PlaySound(ClickClip, SoundChannel::Clicks, kVolume);
  pulse(button, kClickScaleSeconds);
}

Routine LevelSelection::inviting() {
  while (true) {
    co_await WaitSeconds{kInviteEvery};
    if (levelChosen) co_return;
    // Buttons destroyed during the wait must go before the pick, which dereferences its Ref
    // unchecked.
    std::erase_if(UnlockedLevelsTrans, [](const Ref<Object>& b) { return !b; });
    // An empty list does not end the routine, since a later refresh may fill it again.
    if (UnlockedLevelsTrans.empty()) continue;
    Object& button = *UnlockedLevelsTrans[engine().random().range(0, int(UnlockedLevelsTrans.size()))];
    SoundManager::Instance(engine()).PlaySound(ClickClip, SoundChannel::Voices, kVolume);
    engine()
        .tweens()
        .shakeRotation(button, kShakeSeconds, {0, 0, kShakeDegrees}, kShakeVibrato, kShakeRandomness, true)
        .setLoops(2);
    Ref<Object> target(button);
    // The pulse comes 1 s in, while the first 1.2 s shake is still turning the button. Both Refs
    // are tested because either object may be gone by then.
    engine().tweens().delay(button, kInviteScaleAfter).onComplete([self = Ref<LevelSelection>(this), target] {
      if (self && target) self->pulse(*target, kInviteScaleSeconds);
    });
  }
}

}  // namespace lawh
