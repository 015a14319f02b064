// The structured request log: one JSON object per line, to a file or standard error. A line names the
// time, client address, method, path (without its query), status and answer size, and never a body,
// a header or a query, so passwords, tokens and codes cannot reach it.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "server/util/clock.h"

namespace lawh::server {

struct LoggedRequest {
  std::string_view remote;
  std::string_view method;
  std::string_view path;
  int status = 0;
  std::size_t bytes = 0;
};

class RequestLog {
 public:
  // An empty path logs to standard error; throws std::runtime_error when the file cannot be opened.
  RequestLog(const std::string& path, Clock clock);
  ~RequestLog();
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  void request(const LoggedRequest& entry);
  // A server-side failure; the text must hold no secret.
  void error(std::string_view message);

 private:
  void write(const std::string& line);

  Clock clock_;
  std::FILE* file_ = nullptr;
  bool owned_ = false;
  std::mutex mutex_;
};

}  // namespace lawh::server
