// The server's only source of time, passed in so tests can step it.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace lawh::server {

using TimePoint = std::chrono::system_clock::time_point;
using Clock = std::function<TimePoint()>;

inline Clock systemClock() {
  return [] { return std::chrono::system_clock::now(); };
}

// The time in UTC, written by strftime's `format` (at most 63 characters of output).
std::string formatUtc(TimePoint t, const char* format);

// "YYYY-MM-DD HH:MM:SS" in UTC: the date in characters 0-9, the time from character 10.
inline std::string formatDateTime(TimePoint t) {
  return formatUtc(t, "%Y-%m-%d %H:%M:%S");
}

// Seconds since the epoch, for expiry times kept in storage.
inline long long epochSeconds(TimePoint t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace lawh::server
