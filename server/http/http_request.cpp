/*
 * Finds headers and query arguments by linear search and returns copies; an absent name and an
 * empty value both give empty text.
 */
#include "server/http/http_request.h"

#include <strings.h>

namespace lawh::server {

std::string HttpRequest::headerValue(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
  return {};
}

std::string HttpRequest::param(std::string_view name) const {
  for (const auto& [key, value] : query)
    if (key == name) return value;
  return {};
}

}  // namespace lawh::server
