/*
 * Runs the planet carousel of the main menu, where a drag turns it and a tap on a planet opens
 * that planet's activity. update() passes the pointer to pointerDown(), followFinger() and
 * pointerUp(), which share IsTouchDown, AbleToClick and the slide positions. A tap that hits a
 * planet continues to FadeInScreen(), then to SelectScene() and the scene loader. ShowText() and
 * HideText() handle the planets' titles apart from that path.
 */
#include "shell/slide_planet.h"

#include <cmath>

#include "engine/app_services.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render/particle_system.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "shell/fade.h"
#include "shell/glow_light.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"

namespace lawh {

namespace {

constexpr float kMusicVolume = 0.5f;
constexpr float kSwipeVolume = 0.7f;
constexpr float kSparkleVolume = 0.75f;
constexpr float kClickVolume = 0.7f;
constexpr float kVoiceVolume = 0.7f;

struct Destination {
  std::string_view word;
  std::string_view loadingAnim;
  std::string_view scene;
  int character;  // index into charactersLoading
};
// Each word must equal what activityWord() cuts from a planet's name, as SelectScene() compares
// them exactly.
constexpr std::array<Destination, 4> kDestinations{{
    {"Colors", "Colors", "ColoringMain", 0},
    {"Letters", "Letters", "Letter", 1},
    {"Numbers", "Numbers", "Number", 2},
    {"Shapes", "Shapes", "StoriesTest", 3},
}};

// The part of a planet's name after the "_": "Plane_Letters" -> "Letters".
std::string activityWord(std::string_view planetName) {
  auto cut = planetName.find('_');
  return cut == std::string_view::npos ? std::string() : std::string(planetName.substr(cut + 1));
}

Object* besidePlanet(const Object& planet, std::string_view path) {
  // The light and the title are looked up under the planet's parent; a planet without a parent is
  // searched itself.
  const Object* holder = planet.parent() ? planet.parent() : &planet;
  return holder->find(path);
}

// The sparkle goes once its last particle has faded.
Routine removeWhenFaded(Ref<ParticleSystem> particles, Ref<Object> sparkle) {
  while (particles && particles->isAlive()) co_await NextFrame{};
  // Tested again, as the sparkle may have gone while the routine waited.
  if (sparkle) sparkle->destroy();
}

void addToMeter(SettingsStore& settings, std::string_view key, float amount) {
  settings.setFloat(key, settings.getFloat(key) + amount);
}

}  // namespace

void SlidePlanet::start() {
  SoundManager& sound = SoundManager::Instance(engine());
  sound.PlaySound(MMLoop, SoundChannel::Music, kMusicVolume);
  sound.ShowMuteBtn();
  loader_.screen.findByName(engine());
  loader_.screen.BalloonsParent = BalloonsParent;
  loader_.screen.ProgressPanel = ProgressPanel;
  loader_.screen.ProgressSlider = ProgressSlider;
  camera_ = Camera::main(engine());
  // Makes the initial DesiredRot the angle from which the first drag continues.
  SlideLastPos = DesiredRot;
  engine().settings().setString(keys::kLastSceneOpened, "MainMenu");
}

void SlidePlanet::update() {
  Input& input = engine().input();
  if (input.backPressed()) engine().app().quit();
  const Vec2 pointer = input.pointerPosition();
  if (input.pointerDown()) {
    // A press on UI does not set IsTouchDown, so its drag and release are ignored as well.
    touchOnUi_ = engine().ui().hitTest(pointer) != nullptr;
    if (!touchOnUi_) pointerDown(pointer);
  }
  // Following comes first, so the carousel turns by this frame's angle and movement in the release
  // frame can still cancel the tap.
  if (IsTouchDown) followFinger(pointer);
  loader_.checkProgress();
  turnCarousel();
  if (input.pointerUp() && IsTouchDown) pointerUp(pointer);
}

void SlidePlanet::pointerDown(Vec2 pointer) {
  IsTouchDown = true;
  SlideFirstPos = pointer.x;
  if (auto hit = castRay(pointer)) {
    SelectedPlanet = hit->object;
    scalePlanet(*hit->object, kPressedScale, true);
  }
}

void SlidePlanet::followFinger(Vec2 pointer) {
  // Measured from where the touch began and added to the angle kept at the last release, so drags
  // add up: from 30, a pointer 2 * kPixelsPerDegree to the right gives 32.
  DesiredRot = SlideLastPos + (pointer.x - SlideFirstPos) / kPixelsPerDegree;
  SwipeDuration += time().delta;
  // AbleToClick falls once per touch, so the swipe sound plays once, and moving back within
  // kTapSlop does not make it a tap again.
  if (AbleToClick && std::fabs(pointer.x - SlideFirstPos) > kTapSlop) {
    AbleToClick = false;
    SoundManager::Instance(engine()).PlaySound(SwipeClip, SoundChannel::Effects, kSwipeVolume);
  }
}

void SlidePlanet::turnCarousel() {
  Object* carousel = currentObj.get();
  if (!carousel) return;
  const Quat target = Quat::euler({0, -DesiredRot, 0});
  // Each frame covers a fraction of the remaining angle, so the turn slows as it nears the target
  // and carries on after the finger lifts.
  carousel->setLocalRotation(Quat::slerp(carousel->localRotation(), target, kTurnRate * time().delta));
}

void SlidePlanet::pointerUp(Vec2 pointer) {
  IsTouchDown = false;
  SlideLastPos = DesiredRot;
  bool planetTapped = false;
  if (AbleToClick) {
    ShowMagic();
    if (auto hit = castRay(pointer)) {
      // Set before brightenPlanetLight() starts, because that routine finds its light through
      // SelectedPlanet.
      SelectedPlanet = hit->object;
      planetTapped = true;
      FadeInScreen(activityWord(hit->object->name()));
      startRoutine(brightenPlanetLight(), "IncLighto");
      SoundManager::Instance(engine()).PlaySound(ClickClip, SoundChannel::Clicks, kClickVolume);
    }
  }
  // Also runs after a drag, so a planet scaled at touch-down returns to 1; it bounces only when
  // the tap hit a planet.
  if (Object* planet = SelectedPlanet.get()) scalePlanet(*planet, 1, planetTapped);
  // Reset only after the tap test above, so the next touch starts out as a possible tap.
  AbleToClick = true;
  SwipeDuration = 0;
}

std::optional<RaycastHit> SlidePlanet::castRay(Vec2 pointer) const {
  Camera* camera = camera_.get();
  if (!camera) return std::nullopt;
  // Clears one bit of the full mask, so objects on that layer cannot catch the ray.
  const unsigned mask = Physics::kAllLayers & ~(1u << kIgnoreRaycastLayer);
  return engine().physics().raycast(camera->screenPointToRay(pointer), kRayLength, mask);
}

void SlidePlanet::scalePlanet(Object& planet, float scale, bool bounce) {
  // Without this, a quick press and release would leave two tweens competing for the planet's
  // scale.
  engine().tweens().killTarget(planet);
  engine()
      .tweens()
      .scale(planet, {scale, scale, scale}, kScaleSeconds)
      .setEase(bounce ? Ease::OutBounce : Ease::Linear);
}

void SlidePlanet::ShowMagic() {
  SoundManager::Instance(engine()).PlaySound(MagicClip, SoundChannel::Effects, kSparkleVolume);
  Camera* camera = camera_.get();
  // The sound has already started; without a camera only the sparkle is left out.
  if (!camera) return;
  Object* sparkle = engine().templates().instantiate(MagicParticlePrefab, object().scene());
  if (!sparkle) return;
  const Vec2 pointer = engine().input().pointerPosition();
  sparkle->setPosition(camera->screenToWorldPoint({pointer.x, pointer.y, kSparkleDistance}));
  auto* particles = sparkle->getInChildren<ParticleSystem>();
  if (!particles) return;
  particles->play();
  startRoutine(removeWhenFaded(particles, sparkle));
}

// Starts the camera move and the fade together and goes on to SelectScene() when the tween kept in
// last completes. Both take kLeaveSeconds, so waiting for one is enough.
void SlidePlanet::FadeInScreen(std::string word) {
  SoundManager::Instance(engine()).FadeOutAudSrc(SoundChannel::Music);
  Tween* last = nullptr;
  if (Camera* camera = camera_.get()) {
    Object& o = camera->object();
    Vec3 to = o.position();
    to.z = kLeaveCameraZ;
    last = &engine().tweens().move(o, to, kLeaveSeconds);
  }
  if (Object* fader = loader_.screen.FaderBG.get()) {
    fader->setActive(true);
    if (Tween* fade = fadeShown(*fader, 1, kLeaveSeconds)) last = fade;
  }
  // With neither a camera nor a fade there is nothing to wait for, so the scene is chosen at once.
  // The callback copies word because it runs after this call returns.
  if (last)
    last->onComplete(*this, [word](SlidePlanet& self) { self.SelectScene(word); });
  else
    SelectScene(word);
}

void SlidePlanet::SelectScene(std::string_view word) {
  loader_.screen.show();
  for (const Destination& d : kDestinations) {
    if (d.word != word) continue;
    engine().settings().setString(keys::kLoadingAnimToPlay, d.loadingAnim);
    loader_.load(*this, std::string(d.scene), LoaderVariant::WithProgressPanel,
                 charactersLoading[d.character]);
    return;
  }
}

Routine SlidePlanet::brightenPlanetLight() {
  Object* planet = SelectedPlanet.get();
  Object* lightObject = planet ? besidePlanet(*planet, "PointLight") : nullptr;
  if (!lightObject) co_return;
  Ref<GlowLight> light = lightObject->get<GlowLight>();
  // The object is switched on even when it has no GlowLight to brighten.
  lightObject->setActive(true);
  if (!light) co_return;
  light->intensity = kLightStart;
  // Counted in whole steps, so 25 steps of 0.2 land on 7 without rounding drift.
  for (int step = 1; light && light->intensity < kLightEnd; ++step) {
    co_await NextFrame{};
    // The light may be destroyed during the wait, so it is tested again. The minimum keeps the
    // last step from passing kLightEnd.
    if (light) light->intensity = std::min(kLightEnd, kLightStart + step * kLightStep);
  }
}

// Picks the voice by the planet's full name. Colors and Shapes also raise their progress meter by
// kPlanetMeterStep on each call, so calling this has a lasting effect beyond the sound.
void SlidePlanet::sayName(std::string_view planetName) {
  SettingsStore& settings = engine().settings();
  AudioClipPtr voice;
  if (planetName == "Plane_Numbers") {
    voice = Clip_Numbers_Voice;
  } else if (planetName == "Plane_Letters") {
    voice = Clip_Letters_Voice;
  } else if (planetName == "Plane_Colors") {
    addToMeter(settings, keys::kPlanetColorsLevels, kPlanetMeterStep);
    voice = Clip_Colors_Voice;
  } else if (planetName == "Plane_Shapes") {
    addToMeter(settings, keys::kPlanetShapesLevels, kPlanetMeterStep);
    voice = Clip_Shapes_Voice;
  } else {
    // Leaves before PlaySound(), as no voice has been chosen.
    return;
  }
  SoundManager::Instance(engine()).PlaySound(voice, SoundChannel::VoiceOver, kVoiceVolume);
}

void SlidePlanet::ShowText(Object& planet) {
  sayName(planet.name());
  // A hide still fading would switch the title off when it completes, so it is stopped before the
  // title is shown. The id includes the planet's name, which leaves other planets' fades running.
  engine().tweens().killById(std::string(kHideTextTween) + planet.name());
  Object* title = besidePlanet(planet, "Canvas/Text");
  if (!title) return;
  title->setActive(true);
  fadeShown(*title, 1, kTitleFadeSeconds);
}

void SlidePlanet::HideText(Object& planet) {
  Object* title = besidePlanet(planet, "Canvas/Text");
  if (!title) return;
  Tween* fade = fadeShown(*title, 0, kTitleFadeSeconds);
  if (!fade) return;
  // A Ref, because the title may be destroyed before the fade ends.
  Ref<Object> hidden(title);
  // The title goes inactive only once fully faded. ShowText() builds the same id to cancel this.
  fade->setId(std::string(kHideTextTween) + planet.name()).onComplete([hidden] {
    if (hidden) hidden->setActive(false);
  });
}

}  // namespace lawh
