// The rules a request's head must keep before its body is read or a handler runs. Ambiguous framing
// (two lengths, a length and chunks, a missing Host) is how requests are smuggled past a proxy, and a
// control character in a header can cut a value short, so each is refused outright.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "server/http/http_limits.h"
#include "server/http/http_request.h"

namespace lawh::server {

struct RequestHead {
  std::string_view version;      // "HTTP/1.1"
  std::size_t target_bytes = 0;  // path and query as sent
  const HttpFields& headers;
};

struct FramingRefusal {
  int status = 400;
  std::string reason;
};

std::optional<FramingRefusal> checkFraming(const RequestHead& head, const HttpLimits& limits);

}  // namespace lawh::server
