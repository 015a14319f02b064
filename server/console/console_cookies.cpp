/*
 * Reads one cookie out of a request's Cookie header and writes the Set-Cookie text for a response.
 */
#include "server/console/console_cookies.h"

namespace lawh::server {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string cookieValue(std::string_view cookie_header, std::string_view name) {
  while (!cookie_header.empty()) {
    // For the last pair there is no ";" and end is npos, so substr takes all that is left and the
    // loop stops below.
    std::size_t end = cookie_header.find(';');
    std::string_view pair = trimmed(cookie_header.substr(0, end));
    std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos && trimmed(pair.substr(0, equals)) == name)
      return std::string(trimmed(pair.substr(equals + 1)));
    if (end == std::string_view::npos) break;
    cookie_header.remove_prefix(end + 1);
  }
  return {};
}

std::string setCookie(std::string_view name, std::string_view value, bool secure) {
  std::string header =
      std::string(name) + "=" + std::string(value) + "; Path=/school/; HttpOnly; SameSite=Strict";
  // Max-Age=0 makes the browser drop the cookie at once.
  if (value.empty()) header += "; Max-Age=0";
  if (secure) header += "; Secure";
  return header;
}

}  // namespace lawh::server
