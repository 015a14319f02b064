/*
 * Plays a drawing sound while the finger moves and saves the painted part of the screen when the
 * print button is tapped. update drives the sound from the pointer alone; onGui draws the button
 * and starts the capture routine. That routine reports back only when saving fails, through a
 * message that onGui draws until its timer clears messageShowing_.
 */
#include "coloring/screen_shot.h"

#include <cmath>
#include <string>

#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "platform/arabic_display.h"
#include "platform/screen_capture.h"
#include "platform/text_shaper.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"

namespace lawh {

namespace {

// The upper four fifths of a W x H screen (origin bottom-left): W x floor(4H / 5).
PixelRect paintingBand(int width, int height) {
  // Rows count from the bottom, so the band starts above the toolbar: a height of 1080 gives 864
  // rows from y = 216.
  const int bandHeight = 4 * height / 5;
  return {0, height - bandHeight, width, bandHeight};
}

}  // namespace

// The name depends only on the chosen picture, so each save of picture 3 goes to Lvl_3.png.
std::filesystem::path ScreenShot::relativeFile() const {
  const int picture = engine().settings().getInt(keys::kPaintSelected);
  return std::filesystem::path("ScreenShots") / "Paints" / ("Lvl_" + std::to_string(picture) + ".png");
}

Rect ScreenShot::printButtonRect(int w, int h) {
  return {float(w) * 0.5f / 34, float(h) * 4.33f / 5, float(w / 17), float(h / 12)};
}

void ScreenShot::update() {
  const Input& in = engine().input();
  SoundManager& sounds = SoundManager::Instance(engine());
  // The sound starts once for each touch; after that it is only muted and unmuted, so a pause of
  // the finger does not start it again.
  if (in.pointerDown() && !drawing_) {
    drawing_ = true;
    sounds.PlaySound(DrawAudio, kDrawChannel, 0.8f);
  }
  if (in.pointerUp()) {
    drawing_ = false;
    sounds.MuteAudSrc(kDrawChannel);
  }
  if (!drawing_) return;
  const Vec2 moved = in.pointerDelta();
  // Movement along either axis is enough to make the sound heard.
  if (std::abs(moved.x) > kStillPixels || std::abs(moved.y) > kStillPixels)
    sounds.UnMuteAudSrc(kDrawChannel);
  else
    sounds.MuteAudSrc(kDrawChannel);
}

void ScreenShot::onGui() {
  Gui* gui = Gui::of(engine());
  if (!gui) return;
  const int w = engine().screenWidth(), h = engine().screenHeight();
  gui->depth = printDepth;
  // The GUI's colours are shared state, so a tint set by another component would otherwise colour
  // the button.
  gui->color = gui->backgroundColor = gui->contentColor = Color::white();
  if (gui->button(printButtonRect(w, h), PrintBtn, printStyle)) {
    SoundManager::Instance(engine()).PlaySound(ScreenShotAudio, SoundChannel::Voices, 0.7f);
    screenShot();
  }
  if (messageShowing_) {
    const Rect box{float(w) / 2 - 250, float(h) / 2 - 100, 500, 200};
    gui->button(box, shapeArabic(message_), messageStyle);  // a tap on it does nothing
  }
}

void ScreenShot::screenShot() {
  startRoutine(capture(), "screenShot");
}

Routine ScreenShot::capture() {
  // The capture waits until the frame is drawn, or the picture could lack part of it. Saving
  // starts a frame later, apart from the work of reading the screen.
  co_await EndOfFrame{};
  Image shot = captureScreen(engine(), paintingBand(engine().screenWidth(), engine().screenHeight()));
  co_await NextFrame{};

  co_await saver_.save(engine(), std::move(shot), relativeFile(), "painting not saved: ");
  if (saver_.lastFailure().failed()) showMessage(saver_.lastFailure().message());
}

void ScreenShot::showMessage(std::string_view message) {
  message_ = message;
  messageShowing_ = true;
  if (Text* text = PopUpMessage.get()) showArabic(*text, message);
  if (Object* box = PopUp.get()) box->setActive(true);
  // Dropping the earlier timer keeps it from hiding a newer message too soon.
  cancelInvoke("hideMessage");
  invoke("hideMessage", kMessageSeconds, [this] {
    messageShowing_ = false;
    if (Object* box = PopUp.get()) box->setActive(false);
  });
}

}  // namespace lawh
