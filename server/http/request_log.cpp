/*
 * Writes one JSON line per request or error. request and error fill an ordered object, so keys
 * appear in the order they are set, and hand its text to write, where a mutex keeps lines from
 * different threads apart.
 */
#include "server/http/request_log.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace lawh::server {
namespace {

// Invalid UTF-8 (a path as the client sent it) is replaced, so no line can make the log throw.
std::string jsonLine(const nlohmann::ordered_json& line) {
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

RequestLog::RequestLog(const std::string& path, Clock clock) : clock_(std::move(clock)) {
  if (path.empty()) {
    file_ = stderr;
    // owned_ stays false here, so the destructor leaves standard error open.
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
  write(jsonLine(line));
}

void RequestLog::error(std::string_view message) {
  nlohmann::ordered_json line;
  line["time"] = formatDateTime(clock_());
  line["error"] = message;
  write(jsonLine(line));
}

void RequestLog::write(const std::string& line) {
  // Time and text are fixed before the lock is taken, so lines of concurrent calls may land
  // slightly out of time order.
  std::lock_guard lock(mutex_);
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  // Flushing each line takes it out of the stdio buffer before the call returns.
  std::fflush(file_);
}

}  // namespace lawh::server
