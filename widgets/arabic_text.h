#pragma once

// What the right-to-left text components give their renderers.

#include <string>
#include <string_view>

namespace lawh {

// The text a left-to-right glyph renderer draws for `logical` (as typed): every "nl" becomes a line
// break, then Arabic is joined and put in display order with diacritics hidden and the digits 0-9
// shown as Arabic-Indic digits.
std::string arabicDisplayText(std::string_view logical);

// The font resource a component's FontType names: the app's Arabic font when it is empty.
std::string arabicFont(std::string_view fontType);

}  // namespace lawh
