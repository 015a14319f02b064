/*
 * Writes JSON log lines for requests, lifecycle events and errors. The public methods only gather
 * their own fields; write puts time, level, event and instance in front and prints the line. One
 * mutex guards both the file and instance_, so setInstance may run while other threads log. Lines
 * written before it is called carry an empty instance.
 */
#include "server/ops/server_log.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace lawh::server {
namespace {

// Invalid UTF-8 (a path as the client sent it) is replaced, so no line can make the log throw.
std::string jsonLine(const nlohmann::ordered_json& line) {
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// "2026-03-05T14:30:00.250Z".
std::string isoTime(TimePoint t) {
  // The remainder has the sign of the count, so a time before 1970 can give -250, which the next
  // line turns into 750.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
  std::string millis = std::to_string(ms < 0 ? ms + 1000 : ms);
  // Zeros pad the milliseconds to three digits: 7 becomes "007".
  return formatUtc(t, "%Y-%m-%dT%H:%M:%S") + "." + std::string(3 - millis.size(), '0') + millis + "Z";
}

}  // namespace

ServerLog::ServerLog(const std::string& path, Clock clock) : clock_(std::move(clock)) {
  if (path.empty()) {
    file_ = stderr;
    // owned_ stays false, so the destructor does not close standard error.
    return;
  }
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) throw std::runtime_error("cannot open log file " + path);
  owned_ = true;
}

ServerLog::~ServerLog() {
  if (owned_) std::fclose(file_);
}

void ServerLog::setInstance(std::string instance) {
  std::lock_guard lock(mutex_);
  instance_ = std::move(instance);
}

void ServerLog::request(const LoggedRequest& entry) {
  nlohmann::ordered_json fields;
  fields["remote"] = entry.remote;
  fields["method"] = entry.method;
  fields["path"] = entry.path;
  fields["route"] = entry.route;
  fields["status"] = entry.status;
  // A floating-point duration keeps fractions: 1,500,000 ns is logged as 1.5.
  fields["latency_ms"] = std::chrono::duration<double, std::milli>(entry.latency).count();
  fields["bytes"] = entry.bytes;
  // Only statuses from 500 up are logged as errors; a refused request such as a 404 stays at
  // "info".
  write(entry.status >= 500 ? "error" : "info", "request", std::move(fields));
}

void ServerLog::lifecycle(std::string_view event, const nlohmann::ordered_json& fields) {
  write("info", event, fields);
}

void ServerLog::error(std::string_view message) {
  write("error", "error", {{"message", message}});
}

void ServerLog::write(std::string_view level, std::string_view event, nlohmann::ordered_json fields) {
  nlohmann::ordered_json line;
  line["time"] = isoTime(clock_());
  line["level"] = level;
  line["event"] = event;
  std::lock_guard lock(mutex_);
  line["instance"] = instance_;
  // update replaces keys that already exist, so a caller's field named time, level, event or
  // instance would override the common one. Other fields follow in their own order.
  line.update(fields);
  std::string text = jsonLine(line);
  std::fputs(text.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

}  // namespace lawh::server
