/*
 * Converts between UTF-8 and UTF-32 and turns logical Arabic text into display order with FriBidi.
 * shapeArabic decodes the whole text, then filters, shapes and encodes it line by line, so the
 * direction of one line does not affect the next. Malformed input becomes U+FFFD instead of an
 * error.
 */
#include "platform/text_shaper.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

namespace lawh {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isDiacritic(char32_t c) {
  return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Prepares logical text for the bidi pass: optional diacritic removal and digit substitution.
std::vector<FriBidiChar> prepareLine(std::u32string_view line, ShapeOptions options) {
  std::vector<FriBidiChar> chars;
  chars.reserve(line.size());
  for (char32_t c : line) {
    // Marks are dropped before shaping, so the later arrays have no entries for them.
    if (!options.showDiacritics && isDiacritic(c)) continue;
    // '7' becomes U+0667. Doing this before the bidi pass matters because Arabic-Indic digits have
    // a different bidi class from 0-9.
    if (options.arabicIndicDigits && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
    chars.push_back(c);
  }
  return chars;
}

// Joins, shapes and reorders one line in place. FriBidi puts the lam-alef ligature where the lam was
// and leaves a filler character where the alef was; the filler is removed.
void shapeLine(std::vector<FriBidiChar>& chars) {
  const auto length = static_cast<FriBidiStrIndex>(chars.size());
  if (length == 0) return;
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  std::vector<FriBidiArabicProp> joining(chars.size());

  fribidi_get_bidi_types(chars.data(), length, types.data());
  fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_WRTL;
  // FriBidi fails only when out of memory; the line then stays as it was rather than being lost.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) ==
      0) {
    return;
  }
  fribidi_get_joining_types(chars.data(), length, joining.data());
  // Joining depends on a letter's neighbours in logical order, so joining and shaping must both
  // run before the line is reordered.
  fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
  const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  fribidi_shape(flags, levels.data(), length, joining.data(), chars.data());
  // Only the reordered text is needed, not the highest level it returns.
  [[maybe_unused]] const FriBidiLevel maxLevel =
      fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), chars.data(), nullptr);
  std::erase(chars, FriBidiChar{FRIBIDI_CHAR_FILL});
}

void appendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+0623 splits into 0x18 and 0x23, giving the bytes D8 A3.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::u32string utf8ToUtf32(std::string_view utf8) {
  std::u32string out;
  // Each code point takes at least one byte, so this is never too small.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t c = 0;
    // The smallest value that needs a sequence of this length. It rejects overlong forms: C0 AF
    // decodes to 0x2F, below 0x80, and becomes U+FFFD.
    char32_t minimum = 0;
    if (lead < 0x80) {
      out += lead;
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
      // A stray continuation byte or an impossible lead byte costs one replacement, and decoding
      // resumes at the next byte.
      out += kReplacement;
      ++i;
      continue;
    }
    int taken = 0;
    while (taken < extra && i + 1 + taken < utf8.size() &&
           isContinuation(static_cast<unsigned char>(utf8[i + 1 + taken]))) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + 1 + taken]) & 0x3F);
      ++taken;
    }
    // Skips just the bytes that belonged to the sequence. In E2 82 41 the 41 is no continuation
    // byte, so the result is one U+FFFD followed by "A".
    i += 1 + taken;
    const bool valid = taken == extra && c >= minimum && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    out += valid ? c : kReplacement;
  }
  return out;
}

std::string utf32ToUtf8(std::u32string_view utf32) {
  std::string out;
  out.reserve(utf32.size() * 2);
  for (char32_t c : utf32) appendUtf8(out, c);
  return out;
}

std::string shapeArabic(std::string_view logicalUtf8, ShapeOptions options) {
  const std::u32string text = utf8ToUtf32(logicalUtf8);
  std::string out;
  out.reserve(logicalUtf8.size() * 2);
  std::size_t start = 0;
  while (true) {
    // Without another newline find returns npos, which min turns into the end of the text.
    const std::size_t end = std::min(text.find(U'\n', start), text.size());
    std::vector<FriBidiChar> line =
        prepareLine(std::u32string_view(text).substr(start, end - start), options);
    shapeLine(line);
    for (FriBidiChar c : line) appendUtf8(out, c);
    // The test comes before the newline is written, so the output has as many newlines as the
    // input. Text ending in "\n" goes round once more with an empty line.
    if (end == text.size()) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace lawh
