/*
 * Turns percent-escapes into bytes and bytes into escapes. formDecode and percentDecode share
 * decode and differ only in their treatment of '+'; the decoded bytes need not be valid UTF-8.
 */
#include "server/http/url_coding.h"

namespace lawh::server {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> decode(std::string_view text, bool plus_is_space) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+' && plus_is_space) {
      out += ' ';
    } else if (c == '%') {
      // Both digits must be there: for "%4", i + 2 equals the size 2, so the text is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      int high = hexValue(text[i + 1]);
      int low = hexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      // For %2F this is 2 * 16 + 15 = 47, a slash.
      out += static_cast<char>(high * 16 + low);
      // Skips the two digits, and the loop's own step skips the '%'. Output is not scanned again,
      // so %252F becomes %2F and no more.
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> formDecode(std::string_view text) {
  return decode(text, true);
}

std::optional<std::string> percentDecode(std::string_view text) {
  return decode(text, false);
}

std::string percentEncode(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that c >> 4 stays within 0 to 15 as an index for bytes from 0x80 up.
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace lawh::server
