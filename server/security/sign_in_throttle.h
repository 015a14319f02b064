// Slows password guessing per (account, client address) pair: after a few free failures each further
// one doubles the wait before that pair may try again. A guesser elsewhere never delays the parent's
// own device, and a school's shared address is never shut out for every family behind it. The counts
// live in the attempt ledger, shared by every instance over the database. Thread-safe.
#pragma once

#include <chrono>
#include <string>

#include "server/security/attempt_ledger.h"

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
  // name keeps this throttle's pairs apart from another's (a second sign-in form) in the ledger and
  // names its refusals in the metrics. The ledger must outlive the throttle.
  SignInThrottle(SignInBackOff back_off, AttemptLedger& ledger, std::string name = "sign-in-pair");

  // How long the pair must still wait before its next try; zero when it may try now.
  std::chrono::seconds waitFor(const std::string& account, const std::string& address);
  void recordFailure(const std::string& account, const std::string& address);
  void recordSuccess(const std::string& account, const std::string& address);

 private:
  std::chrono::seconds waitAfter(int failures) const;
  std::string keyOf(const std::string& account, const std::string& address) const;

  SignInBackOff back_off_;
  AttemptLedger& ledger_;
  std::string name_;
};

}  // namespace lawh::server
