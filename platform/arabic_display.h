#pragma once

// How the app turns Arabic as typed into what its left-to-right glyph renderers draw, in one place so
// every text that is set shows the same way.

#include <string>
#include <string_view>

namespace lawh {

class Text;

// Every "nl" of `typed` becomes a line break ("\n").
std::string withLineBreaks(std::string_view typed);
// The display form of `typed`: its "nl" line breaks made real, then Arabic joined and put in display
// order with diacritics hidden and the digits 0-9 shown as Arabic-Indic digits.
std::string arabicDisplayText(std::string_view typed);
// Shows `typed` on `text` in its display form, keeping the typed form so a wrapped text breaks its
// lines in reading order.
void showArabic(Text& text, std::string_view typed);

}  // namespace lawh
