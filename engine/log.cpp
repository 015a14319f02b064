/*
 * Passes each line to the sink, if one is set, then stores it, dropping the oldest line once more
 * than kKeep are held.
 */
#include "engine/log.h"

#include <algorithm>

namespace lawh {

void Log::write(std::string_view line) {
  if (sink_) sink_(line);
  lines_.emplace_back(line);
  if (lines_.size() > kKeep) lines_.pop_front();
}

bool Log::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace lawh
