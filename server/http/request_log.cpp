#include "server/http/request_log.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace lawh::server {

RequestLog::RequestLog(const std::string& path, Clock clock) : clock_(std::move(clock)) {
  if (path.empty()) {
    file_ = stderr;
    return;
  }
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) throw std::runtime_error("cannot open log file " + path);
  owned_ = true;
}

RequestLog::~RequestLog() {
  if (owned_) std::fclose(file_);
}

void RequestLog::request(const LoggedRequest& entry) {
  nlohmann::ordered_json line;
  line["time"] = formatDateTime(clock_());
  line["remote"] = entry.remote;
  line["method"] = entry.method;
  line["path"] = entry.path;
  line["status"] = entry.status;
  line["bytes"] = entry.bytes;
  write(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void RequestLog::error(std::string_view message) {
  nlohmann::ordered_json line;
  line["time"] = formatDateTime(clock_());
  line["error"] = message;
  write(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void RequestLog::write(const std::string& line) {
  std::lock_guard lock(mutex_);
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

}  // namespace lawh::server
