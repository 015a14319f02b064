/*
 * Judges a request's head once it is parsed and before its body is read. checkFraming runs the
 * checks in turn and returns the first refusal, or nullopt when all pass: sizes first, then
 * control characters, the Host header and the body's length. The functions keep no state, and the
 * caller sends the refusal.
 */
#include "server/http/framing_check.h"

#include <strings.h>

#include <algorithm>

namespace lawh::server {
namespace {

// Sizes are compared first because strncasecmp stops at the given length: without that, "Hostname"
// would match "Host".
bool named(const std::string& key, std::string_view name) {
  return key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0;
}

std::size_t countNamed(const HttpFields& headers, std::string_view name) {
  return static_cast<std::size_t>(
      std::count_if(headers.begin(), headers.end(), [&](const auto& h) { return named(h.first, name); }));
}

// Tab is the only control character a header value may hold.
bool hasControl(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t') || byte == 0x7f;
  });
}

// Eighteen digits stay below 2^64, so the std::stoull in checkLength cannot overflow. Empty text,
// signs and spaces fail too, so "+5" is no length.
bool allDigits(const std::string& text) {
  return !text.empty() && text.size() <= 18 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<FramingRefusal> checkSizes(const RequestHead& head, const HttpLimits& limits) {
  if (head.target_bytes > limits.max_url_bytes) return FramingRefusal{414, "the request line is too long"};
  if (head.headers.size() > limits.max_header_count)
    return FramingRefusal{
        431, "the request has more than " + std::to_string(limits.max_header_count) + " headers"};
  std::size_t bytes = 0;
  // Counts names and values only, not the ": " and line ends between them: "Host" with "a.b" adds
  // 7.
  for (const auto& [name, value] : head.headers) bytes += name.size() + value.size();
  if (bytes > limits.max_header_bytes) return FramingRefusal{431, "the request headers are too long"};
  return std::nullopt;
}

std::optional<FramingRefusal> checkLength(const HttpFields& headers, const HttpLimits& limits) {
  std::size_t lengths = countNamed(headers, "Content-Length");
  if (lengths > 1) return FramingRefusal{400, "the request gives Content-Length more than once"};
  if (lengths == 1 && countNamed(headers, "Transfer-Encoding") > 0)
    return FramingRefusal{400, "the request gives both Content-Length and Transfer-Encoding"};
  for (const auto& [name, value] : headers) {
    if (!named(name, "Content-Length")) continue;
    if (!allDigits(value)) return FramingRefusal{400, "the Content-Length is not a length"};
    // The limit itself passes: with the default 65536, a length of 65536 is accepted and 65537 is
    // refused as over 64 KB.
    if (std::stoull(value) > limits.max_body_bytes)
      return FramingRefusal{400, "the body is over " + std::to_string(limits.max_body_bytes / 1024) + " KB"};
  }
  return std::nullopt;
}

}  // namespace

std::optional<FramingRefusal> checkFraming(const RequestHead& head, const HttpLimits& limits) {
  if (auto refused = checkSizes(head, limits)) return refused;
  for (const auto& [name, value] : head.headers)
    if (hasControl(name) || hasControl(value))
      return FramingRefusal{400, "a header holds a control character"};
  // Both no Host and two Hosts are refused; an HTTP/1.0 request may leave it out.
  if (head.version == "HTTP/1.1" && countNamed(head.headers, "Host") != 1)
    return FramingRefusal{400, "an HTTP/1.1 request needs one Host header"};
  return checkLength(head.headers, limits);
}

}  // namespace lawh::server
