// The request target ("/api/x/?code=1&b=2") as a decoded path and query arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/http/http_request.h"

namespace lawh::server {

struct RequestTarget {
  std::string path;
  HttpFields query;
};

// nullopt for a target that is not a path or holds a malformed %-escape.
std::optional<RequestTarget> parseTarget(std::string_view target);

}  // namespace lawh::server
