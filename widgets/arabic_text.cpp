/*
 * Copies the chosen name into an owned string, so the result outlives the view passed in.
 */
#include "widgets/arabic_text.h"

#include "platform/font_renderer.h"

namespace lawh {

std::string arabicFont(std::string_view fontType) {
  return std::string(fontType.empty() ? kArabicFontResource : fontType);
}

}  // namespace lawh
