// Slows password guessing per (account, client address) pair: after a few free failures each further
// one doubles the wait before that pair may try again. A guesser elsewhere never delays the parent's
// own device, and a school's shared address is never shut out for every family behind it.
// Thread-safe; memory is bounded by forgetting quiet pairs.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/util/clock.h"

namespace lawh::server {

struct SignInBackOff {
  int free_failures = 3;               // failures of one pair before any wait
  std::chrono::seconds first_wait{2};  // the wait after them, doubled per further failure
  std::chrono::seconds longest_wait = std::chrono::minutes(15);
  std::chrono::seconds memory =
      std::chrono::hours(1);  // a pair is forgotten this long after its last failure
};

class SignInThrottle {
 public:
  SignInThrottle(SignInBackOff back_off, Clock clock, std::size_t max_pairs = 100000);

  // How long the pair must still wait before its next try; zero when it may try now.
  std::chrono::seconds waitFor(const std::string& account, const std::string& address);
  void recordFailure(const std::string& account, const std::string& address);
  void recordSuccess(const std::string& account, const std::string& address);

 private:
  struct Pair {
    int failures = 0;
    TimePoint last_failure;
  };
  std::chrono::seconds waitAfter(int failures) const;
  void forgetQuiet(TimePoint now);

  SignInBackOff back_off_;
  Clock clock_;
  std::size_t max_pairs_;
  std::mutex mutex_;
  std::unordered_map<std::string, Pair> pairs_;
};

}  // namespace lawh::server
