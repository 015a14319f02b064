/*
 * Shows text through showArabic if the object has a Text. SetText leaves ArabicText unchanged, so
 * showAgain brings back the stored text.
 */
#include "widgets/make_arabic.h"

#include "engine/controls/text.h"
#include "engine/object.h"
#include "platform/arabic_display.h"
#include "widgets/arabic_text.h"

namespace lawh {

void MakeArabic::SetText(std::string_view text) {
  if (Text* t = object().get<Text>()) showArabic(*t, text);
}

void MakeArabic::showAgain() {
  if (Text* t = object().get<Text>()) t->font = arabicFont(FontType);
  SetText(ArabicText);
}

RoutineHandle MakeArabic::showAfterDelay(std::string text) {
  return startRoutine(delayedShow(std::move(text)), "showAfterDelay");
}

// Takes the string by value, so the coroutine still owns it after the wait.
Routine MakeArabic::delayedShow(std::string text) {
  co_await WaitSeconds{2};
  SetText(text);
}

}  // namespace lawh
