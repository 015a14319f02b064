#include "widgets/make_arabic.h"

#include "engine/controls/text.h"
#include "engine/object.h"
#include "platform/arabic_display.h"
#include "widgets/arabic_text.h"

namespace lawh {

void MakeArabic::SetText(std::string_view text) {
  if (Text* t = object().get<Text>()) showArabic(*t, text);
}

void MakeArabic::Agian() {
  if (Text* t = object().get<Text>()) t->font = arabicFont(FontType);
  SetText(ArabicText);
}

RoutineHandle MakeArabic::ff(std::string gg) {
  return startRoutine(showAfterDelay(std::move(gg)), "ff");
}

Routine MakeArabic::showAfterDelay(std::string text) {
  co_await WaitSeconds{2};
  SetText(text);
}

}  // namespace lawh
