/*
 * Runs the loading screen's letter balloon along two paths that share CanMove. update() moves it
 * frame by frame, while a tap starts a coroutine that bursts it, parks it and sets it going again.
 * start() settles digits or letters once, then connects the button and schedules the first
 * character.
 */
#include "shell/move_star.h"

#include <cmath>

#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/settings_store.h"
#include "platform/arabic_display.h"
#include "shell/settings_keys.h"

namespace lawh {

namespace {

// Null when the child is missing or carries no Text; the callers test for it.
Text* textOf(const Object& balloon) {
  Object* txt = balloon.find("txt");
  return txt ? txt->get<Text>() : nullptr;
}

void showText(const Object& balloon, bool shown) {
  if (Object* txt = balloon.find("txt")) txt->setActive(shown);
}

}  // namespace

// ح ر ي ل ع ه م ش ص ق ن ت
const char* const MoveStar::kLetters[12] = {"\u062D", "\u0631", "\u064A", "\u0644", "\u0639", "\u0647",
                                            "\u0645", "\u0634", "\u0635", "\u0642", "\u0646", "\u062A"};

void MoveStar::start() {
  // A substring test, so the "Numbers" that SlidePlanet stores counts as digits.
  ShowsDigits = engine().settings().getString(keys::kLoadingAnimToPlay).find("Number") != std::string::npos;
  if (auto* button = object().get<Button>()) button->onClick.add(*this, &MoveStar::Pop);
  takeRandomAttributes();
  invoke("ShowCharacter", kFirstCharacterDelay, [this] { showCharacter(); });
}

void MoveStar::tookAttributes(Color color) {
  if (Text* text = textOf(object())) text->color = color;
}

void MoveStar::update() {
  reRollAtTop();
  if (!CanMove) return;
  Angle += kSwayStep;
  // x is computed afresh from StartX, so the sway cannot drift: at Angle 1.57 it is StartX + 30. y
  // is passed through unchanged.
  setPosition({StartX + kSwayWidth * std::sin(Angle), position().y});
  rise();
}

void MoveStar::showCharacter() {
  Random& random = engine().random();
  // The upper bound is exclusive: 9 gives 0 to 8, and 12 letters give indexes 0 to 11.
  character_ = ShowsDigits ? std::to_string(random.range(0, kDigitCount))
                           : std::string(kLetters[random.range(0, int(std::size(kLetters)))]);
  if (Text* text = textOf(object())) showArabic(*text, character_);
  showText(object(), true);
}

void MoveStar::Pop() {
  // pop_ still runs during the last wait of popping(), when the balloon already moves again.
  if (pop_.running()) return;
  pop_ = startRoutine(popping(), "Pop");
}

Routine MoveStar::popping() {
  showText(object(), false);
  playPop();
  CanMove = false;
  for (const auto& frame : AnimationSprites) {
    if (UiImage* img = image()) img->sprite = frame;
    co_await WaitSeconds{kBurstFrameSeconds};
  }
  setPosition({position().x, kPoppedY});
  co_await WaitSeconds{kRestAfterBurstSeconds};
  // front() on an empty vector is undefined, hence the second test.
  if (UiImage* img = image(); img && !AnimationSprites.empty()) img->sprite = AnimationSprites.front();
  takeRandomAttributes();
  CanMove = true;
  showCharacter();
  co_await WaitSeconds{kAfterPopSeconds};
}

}  // namespace lawh
