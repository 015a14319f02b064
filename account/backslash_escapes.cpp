#include "account/backslash_escapes.h"

#include <optional>
#include <utility>

#include "platform/text_shaper.h"

namespace lawh {

namespace {

std::optional<char32_t> hexUnit(std::string_view text, std::size_t at) {
  // The length is checked first, so the loop cannot read past the end of a cut-off escape.
  if (at + 4 > text.size()) return std::nullopt;
  char32_t unit = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const char c = text[i];
    unit <<= 4;
    if (c >= '0' && c <= '9')
      unit |= char32_t(c - '0');
    else if (c >= 'a' && c <= 'f')
      unit |= char32_t(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      unit |= char32_t(c - 'A' + 10);
    else
      return std::nullopt;
  }
  return unit;
}

bool isHighSurrogate(char32_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char32_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

// The character of the \u escape at `at` (the backslash) and the length of its text; nullopt when it is
// malformed or a lone surrogate.
std::optional<std::pair<char32_t, std::size_t>> unicodeEscape(std::string_view text, std::size_t at) {
  auto unit = hexUnit(text, at + 2);
  if (!unit || isLowSurrogate(*unit)) return std::nullopt;
  if (!isHighSurrogate(*unit)) return std::pair{*unit, std::size_t{6}};
  // The offset at + 6 is within the text because hexUnit has just read the four digits before it,
  // so substr cannot throw.
  if (text.substr(at + 6, 2) != "\\u") return std::nullopt;
  auto low = hexUnit(text, at + 8);
  if (!low || !isLowSurrogate(*low)) return std::nullopt;
  // Each half carries ten bits: D83D gives 3D << 10 = F400, DE00 gives 200, and with 10000 added
  // the character is 1F600 (all hexadecimal).
  return std::pair{char32_t(0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00)), std::size_t{12}};
}

char simpleEscape(char c) {
  switch (c) {
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    default:
      return c;
  }
}

}  // namespace

std::string unescapeBackslashes(std::string_view text) {
  std::string out;
  // No escape grows when decoded, so the input's length is enough.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i++];
    } else if (text[i + 1] != 'u') {
      out += simpleEscape(text[i + 1]);
      i += 2;
    } else if (auto escape = unicodeEscape(text, i)) {
      out += utf32ToUtf8(std::u32string(1, escape->first));
      i += escape->second;
    } else {
      out += text.substr(i, 2);
      i += 2;
    }
  }
  return out;
}

}  // namespace lawh
