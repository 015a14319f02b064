// One HTTP request as the routes see it, whatever library received it: a plain value.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lawh::server {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method;       // as sent: "GET", "POST", ...
  std::string path;         // %-decoded, without the query
  std::string remote_addr;  // "127.0.0.1", "::1"
  HttpFields headers;       // in the order sent
  HttpFields query;         // decoded query arguments
  std::string body;
  std::chrono::steady_clock::time_point received;  // when its head had arrived, for the latency

  // The first header of that name (case-insensitive), or empty text.
  std::string headerValue(std::string_view name) const;
  // The first query argument of that name, or empty text.
  std::string param(std::string_view name) const;
};

}  // namespace lawh::server
