/*
 * Splits a target at its first '?' and decodes the path and each argument on its own. Splitting
 * comes before decoding, so an escaped %3F, %26 or %3D stays data and does not act as a separator.
 */
#include "server/http/request_target.h"

#include "server/http/url_coding.h"

namespace lawh::server {

std::optional<RequestTarget> parseTarget(std::string_view target) {
  if (target.empty() || target.front() != '/') return std::nullopt;
  auto question = target.find('?');
  auto path = percentDecode(target.substr(0, question));
  if (!path) return std::nullopt;
  RequestTarget parsed{std::move(*path), {}};
  if (question == std::string_view::npos) return parsed;
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    auto amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    auto eq = pair.find('=');
    auto name = formDecode(pair.substr(0, eq));
    // `a` and `a=` both give an empty value, and `a=b=c` splits at its first '=' into `a` and
    // `b=c`.
    auto value = formDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    if (!name || !value) return std::nullopt;
    parsed.query.emplace_back(std::move(*name), std::move(*value));
  }
  return parsed;
}

}  // namespace lawh::server
