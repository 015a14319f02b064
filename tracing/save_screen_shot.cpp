/*
 * Takes the picture in one frame routine: it hides the listed objects, reads the screen band once
 * a frame has ended without them, flashes, saves, and then restores what it hid. PictureSaver does
 * the writing and keeps the outcome, which decides whether a message appears. The routine spans
 * several frames, so the hidden objects are held by Ref and tested again before they are restored.
 */
#include "tracing/save_screen_shot.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/controls/image.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "engine/tween.h"
#include "platform/arabic_display.h"
#include "platform/screen_capture.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"

namespace lawh {

namespace {

constexpr float kBandStart = 0.16f, kBandWidth = 0.68f;

// The tracing band of a W x H screen: x = 0.16 W, the full height, round(0.68 W) wide (half to even).
PixelRect tracingBand(int width, int height) {
  // The left edge is cut to a whole pixel while the width is rounded: 1920 pixels give x = 307
  // (from 307.2) and a width of 1306 (from 1305.6).
  return {int(kBandStart * float(width)), 0, int(std::nearbyint(double(kBandWidth) * width)), height};
}

}  // namespace

void SaveScreenShot::start() {
  burger_ = engine().find("Btn_BurgerMenu", true);
  mute_ = engine().find("MuteBtn", true);
}

std::filesystem::path SaveScreenShot::relativeFile() const {
  int level = engine().settings().getInt(keys::kSelectedLevel);
  return std::filesystem::path("ScreenShots") / (IsNumbers ? "Numbers" : "Letters") /
         ("Lvl_" + std::to_string(level) + ".png");
}

void SaveScreenShot::screenShot() {
  startRoutine(capture(), "screenShot");
}

Routine SaveScreenShot::capture() {
  // Hidden during the capture, then each put back as it was.
  std::vector<std::pair<Ref<Object>, bool>> hidden;
  std::vector<Ref<Object>> toHide = {Tiks, ElemImage, Celeb, burger_, mute_};
  toHide.insert(toHide.end(), alsoHidden.begin(), alsoHidden.end());
  for (const Ref<Object>& o : toHide)
    if (o) {
      hidden.emplace_back(o, o->activeSelf());
      o->setActive(false);
    }
  // Switching the objects off only shows in the next drawn image, so reading the screen before the
  // frame's end could still catch the buttons.
  co_await EndOfFrame{};
  Image shot = captureScreen(engine(), tracingBand(engine().screenWidth(), engine().screenHeight()));
  co_await NextFrame{};

  SoundManager::Instance(engine()).PlaySound(ScreenShotClip, SoundChannel::Voices, 0.7f);
  // Starts only after the pixels are read, so the flash is not in the picture. It rises in 0.2 s,
  // fades in 0.3 s and runs on while the save is under way.
  if (UiImage* flash = FlashBG.get()) {
    flash->object().setActive(true);
    Tweens& tweens = engine().tweens();
    auto alpha = [flash] { return flash->color.a; };
    auto setAlpha = [flash](float a) { flash->color.a = a; };
    tweens.to(*flash, alpha, setAlpha, 1, 0.2f).onComplete(*flash, [alpha, setAlpha, &tweens](UiImage& lit) {
      tweens.to(lit, alpha, setAlpha, 0, 0.3f).onComplete(lit, [](UiImage& f) {
        f.object().setActive(false);
      });
    });
  }

  co_await saver_.save(engine(), std::move(shot), relativeFile(), "picture not saved: ");
  if (saver_.lastFailure().failed()) showMessage(saver_.lastFailure().message());

  co_await WaitSeconds{kRestoreSeconds};
  for (auto& [o, wasActive] : hidden)
    if (o) o->setActive(wasActive);
}

void SaveScreenShot::showMessage(std::string_view message) {
  if (Text* text = PopUpMessage.get()) showArabic(*text, message);
  Object* box = PopUp.get();
  if (!box) return;
  box->setActive(true);
  // Drops the timer of an earlier message, which would otherwise close this one before its 5 s are
  // over.
  engine().tweens().killTarget(*box);
  engine().tweens().delay(*box, kMessageSeconds).onComplete(*box, [](Object& shown) {
    shown.setActive(false);
  });
}

}  // namespace lawh
