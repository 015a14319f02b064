// The server's structured log: one JSON object per line, to a file or standard error. Every line names
// its time (UTC, milliseconds), level ("info", "error"), event ("request", "start", "stop", "error")
// and the instance that wrote it, so lines of several instances can be merged. A request's line names
// the client address, method, path (without its query), the route it matched, status, latency and
// answer size, and never a body, a header or a query, so passwords, tokens and codes cannot reach it.
#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "server/util/clock.h"

namespace lawh::server {

struct LoggedRequest {
  std::string_view remote;
  std::string_view method;
  std::string_view path;
  std::string_view route;  // the matched route's path, or "unmatched"
  int status = 0;
  std::size_t bytes = 0;
  std::chrono::nanoseconds latency{0};
};

class ServerLog {
 public:
  // An empty path logs to standard error; throws std::runtime_error when the file cannot be opened.
  ServerLog(const std::string& path, Clock clock);
  ~ServerLog();
  ServerLog(const ServerLog&) = delete;
  ServerLog& operator=(const ServerLog&) = delete;

  // The name every later line carries (host and port, unless set otherwise).
  void setInstance(std::string instance);

  void request(const LoggedRequest& entry);
  // The server starts serving or stops; fields holds what an operator wants to know (addresses).
  void lifecycle(std::string_view event, const nlohmann::ordered_json& fields);
  // A server-side failure; the text must hold no secret.
  void error(std::string_view message);

 private:
  void write(std::string_view level, std::string_view event, nlohmann::ordered_json fields);

  Clock clock_;
  std::FILE* file_ = nullptr;
  bool owned_ = false;
  std::mutex mutex_;
  std::string instance_;
};

}  // namespace lawh::server
