#pragma once

#include <string>
#include <string_view>

namespace lawh {

struct ShapeOptions {
  // Harakat (U+064B-U+065F) and the superscript alef (U+0670) are dropped when false.
  bool showDiacritics = false;
  // The digits 0-9 become U+0660-U+0669 when true.
  bool arabicIndicDigits = true;
};

// Turns text as typed (logical order, UTF-8) into text a left-to-right glyph renderer can draw
// (display order, UTF-8): Arabic letters become their contextual presentation forms (lam-alef as one
// ligature), right-to-left runs are reversed and mirrored, and each line ("\n") is ordered on its own.
// A line takes its direction from its first strong letter, right to left when it has none.
// Invalid UTF-8 bytes become U+FFFD. Thread-safe.
std::string shapeArabic(std::string_view logicalUtf8, ShapeOptions options = {});

// Decodes UTF-8; each invalid or truncated sequence becomes U+FFFD.
std::u32string utf8ToUtf32(std::string_view utf8);
// Encodes UTF-32; surrogates and values above U+10FFFF become U+FFFD.
std::string utf32ToUtf8(std::u32string_view utf32);

}  // namespace lawh
