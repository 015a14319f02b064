// Counts failed attempts per key (an e-mail, a client address) in fixed windows of time, so guessing a
// password or a code is slowed to a few tries per window. Thread-safe; memory is bounded by pruning
// keys whose window has ended.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/util/clock.h"

namespace lawh::server {

struct FailureLimit {
  int max_failures = 5;
  std::chrono::seconds window = std::chrono::minutes(15);
};

class FailureLimiter {
 public:
  FailureLimiter(FailureLimit limit, Clock clock, std::size_t max_keys = 100000);

  // True while the key has used up its failures in the current window.
  bool blocked(const std::string& key);
  void recordFailure(const std::string& key);
  void clear(const std::string& key);
  // For rate limits, where every attempt counts: counts one and says whether it is within the limit.
  bool admit(const std::string& key);
  // The time left in the key's window, rounded up to whole seconds (zero without one).
  std::chrono::seconds retryAfter(const std::string& key);

 private:
  struct Window {
    TimePoint start;
    int failures = 0;
  };
  void pruneEnded(TimePoint now);
  Window& countLocked(const std::string& key, TimePoint now);

  FailureLimit limit_;
  Clock clock_;
  std::size_t max_keys_;
  std::mutex mutex_;
  std::unordered_map<std::string, Window> windows_;
};

}  // namespace lawh::server
