// Counts failed attempts per key (an e-mail, a client address) in fixed windows of time, so guessing a
// password or a code is slowed to a few tries per window. The counts live in the attempt ledger, shared
// by every instance over the database. Thread-safe.
#pragma once

#include <chrono>
#include <string>

#include "server/security/attempt_ledger.h"

namespace lawh::server {

struct FailureLimit {
  int max_failures = 5;
  std::chrono::seconds window = std::chrono::minutes(15);
};

class FailureLimiter {
 public:
  // name: the limit's own name, which keeps its counts apart in the ledger and names its refusals in
  // the metrics ("sign-in-email" ...). The ledger must outlive the limiter.
  FailureLimiter(FailureLimit limit, AttemptLedger& ledger, std::string name);

  // True while the key has used up its failures in the current window.
  bool blocked(const std::string& key);
  void recordFailure(const std::string& key);
  void clear(const std::string& key);
  // For rate limits, where every attempt counts: counts one and says whether it is within the limit.
  bool admit(const std::string& key);
  // The time left in the key's window, rounded up to whole seconds (zero without one).
  std::chrono::seconds retryAfter(const std::string& key);

 private:
  std::string keyOf(const std::string& key) const { return name_ + '\n' + key; }

  FailureLimit limit_;
  AttemptLedger& ledger_;
  std::string name_;
};

}  // namespace lawh::server
