/*
 * Turns a time point into text by splitting it into UTC calendar fields and printing them with
 * strftime.
 */
#include "server/util/clock.h"

#include <ctime>

namespace lawh::server {

std::string formatUtc(TimePoint t, const char* format) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  // strftime returns 0 when the text does not fit, which gives an empty string.
  return std::string(text, std::strftime(text, sizeof text, format, &utc));
}

}  // namespace lawh::server
