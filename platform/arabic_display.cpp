/*
 * Replaces the typed line-break marks first and shapes the result second, with one fixed set of
 * options for both display functions.
 */
#include "platform/arabic_display.h"

#include "engine/controls/text.h"
#include "platform/text_shaper.h"

namespace lawh {

namespace {

constexpr ShapeOptions kShown{.showDiacritics = false, .arabicIndicDigits = true};

}  // namespace

std::string withLineBreaks(std::string_view typed) {
  std::string out;
  out.reserve(typed.size());
  for (std::size_t i = 0; i < typed.size(); ++i) {
    // compare stops at the end of the text, so a final lone "n" is copied unchanged; "anlb"
    // becomes "a", a line break, "b".
    if (typed.compare(i, 2, "nl") == 0) {
      out += '\n';
      ++i;
    } else {
      out += typed[i];
    }
  }
  return out;
}

std::string arabicDisplayText(std::string_view typed) {
  return shapeArabic(withLineBreaks(typed), kShown);
}

void showArabic(Text& text, std::string_view typed) {
  std::string broken = withLineBreaks(typed);
  std::string display = shapeArabic(broken, kShown);
  text.setShaped(std::move(broken), std::move(display));
}

}  // namespace lawh
