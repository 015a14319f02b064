#include "widgets/arabic_text.h"

#include "platform/font_renderer.h"
#include "platform/text_shaper.h"

namespace lawh {

namespace {

std::string withLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "nl") == 0) {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string arabicDisplayText(std::string_view logical) {
  return shapeArabic(withLineBreaks(logical),
                     ShapeOptions{.showDiacritics = false, .arabicIndicDigits = true});
}

std::string arabicFont(std::string_view fontType) {
  return std::string(fontType.empty() ? kArabicFontResource : fontType);
}

}  // namespace lawh
