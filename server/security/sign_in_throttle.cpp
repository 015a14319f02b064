/*
 * Keeps one failure count per account and address pair in the ledger and derives the wait from it.
 * waitFor() is asked before a try, and recordFailure() or recordSuccess() reports the outcome. The
 * wait runs from the latest failure, and a success erases the pair's history.
 */
#include "server/security/sign_in_throttle.h"

#include <algorithm>

namespace lawh::server {

SignInThrottle::SignInThrottle(SignInBackOff back_off, AttemptLedger& ledger, std::string name)
    : back_off_(back_off), ledger_(ledger), name_(std::move(name)) {}

// E-mails cannot hold a line break, so the pair's key is unambiguous.
std::string SignInThrottle::keyOf(const std::string& account, const std::string& address) const {
  return name_ + '\n' + account + '\n' + address;
}

// With the default settings 2 failures give no wait, 3 give 2 s, 4 give 4 s and 11 give 512 s; 12
// would give 1024 s and are cut to 900. The loop stops once the cap is reached, so a large count
// cannot overflow the doubling.
std::chrono::seconds SignInThrottle::waitAfter(int failures) const {
  int doublings = failures - back_off_.free_failures;
  if (doublings < 0) return std::chrono::seconds(0);
  auto wait = back_off_.first_wait;
  for (int i = 0; i < doublings && wait < back_off_.longest_wait; ++i) wait *= 2;
  return std::min(wait, back_off_.longest_wait);
}

std::chrono::seconds SignInThrottle::waitFor(const std::string& account, const std::string& address) {
  auto count = ledger_.find(keyOf(account, address));
  if (!count) return std::chrono::seconds(0);
  auto ready = count->last_ms + std::chrono::milliseconds(waitAfter(count->count)).count();
  auto wait = secondsUntil(ready, ledger_.nowMs());
  if (wait.count() > 0) ledger_.refused(name_);
  return wait;
}

void SignInThrottle::recordFailure(const std::string& account, const std::string& address) {
  // after_last makes each new failure renew the count's lifetime.
  ledger_.count(keyOf(account, address), back_off_.memory, AttemptExpiry::after_last);
}

void SignInThrottle::recordSuccess(const std::string& account, const std::string& address) {
  ledger_.forget(keyOf(account, address));
}

}  // namespace lawh::server
