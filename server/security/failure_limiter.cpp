/*
 * Each method turns the caller's key into a ledger key and reads or changes the one count under
 * it, so the limiter itself holds no state that changes. A caller either asks blocked() first and
 * reports with recordFailure(), or uses admit() alone. clear() drops the count, and with it the
 * window.
 */
#include "server/security/failure_limiter.h"

namespace lawh::server {

FailureLimiter::FailureLimiter(FailureLimit limit, AttemptLedger& ledger, std::string name)
    : limit_(limit), ledger_(ledger), name_(std::move(name)) {}

bool FailureLimiter::blocked(const std::string& key) {
  auto count = ledger_.find(keyOf(key));
  bool used_up = count && count->count >= limit_.max_failures;
  if (used_up) ledger_.refused(name_);
  return used_up;
}

void FailureLimiter::recordFailure(const std::string& key) {
  ledger_.count(keyOf(key), limit_.window, AttemptExpiry::after_first);
}

// Counts first and compares afterwards: with max_failures at 5 the fifth call still passes and the
// sixth is refused.
bool FailureLimiter::admit(const std::string& key) {
  bool within =
      ledger_.count(keyOf(key), limit_.window, AttemptExpiry::after_first).count <= limit_.max_failures;
  if (!within) ledger_.refused(name_);
  return within;
}

void FailureLimiter::clear(const std::string& key) {
  ledger_.forget(keyOf(key));
}

std::chrono::seconds FailureLimiter::retryAfter(const std::string& key) {
  auto count = ledger_.find(keyOf(key));
  if (!count) return std::chrono::seconds(0);
  return secondsUntil(count->first_ms + std::chrono::milliseconds(limit_.window).count(), ledger_.nowMs());
}

}  // namespace lawh::server
