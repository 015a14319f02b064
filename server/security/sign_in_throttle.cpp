#include "server/security/sign_in_throttle.h"

#include <algorithm>

namespace lawh::server {
namespace {

// E-mails cannot hold a line break, so the pair's key is unambiguous.
std::string pairKey(const std::string& account, const std::string& address) {
  return account + '\n' + address;
}

}  // namespace

SignInThrottle::SignInThrottle(SignInBackOff back_off, Clock clock, std::size_t max_pairs)
    : back_off_(back_off), clock_(std::move(clock)), max_pairs_(max_pairs) {}

std::chrono::seconds SignInThrottle::waitAfter(int failures) const {
  int doublings = failures - back_off_.free_failures;
  if (doublings < 0) return std::chrono::seconds(0);
  auto wait = back_off_.first_wait;
  for (int i = 0; i < doublings && wait < back_off_.longest_wait; ++i) wait *= 2;
  return std::min(wait, back_off_.longest_wait);
}

std::chrono::seconds SignInThrottle::waitFor(const std::string& account, const std::string& address) {
  std::lock_guard lock(mutex_);
  auto it = pairs_.find(pairKey(account, address));
  if (it == pairs_.end()) return std::chrono::seconds(0);
  auto ready = it->second.last_failure + waitAfter(it->second.failures);
  auto now = clock_();
  if (now >= ready) return std::chrono::seconds(0);
  // Rounded up, so a client that waits the answer's Retry-After is let in.
  return std::chrono::ceil<std::chrono::seconds>(ready - now);
}

void SignInThrottle::recordFailure(const std::string& account, const std::string& address) {
  std::lock_guard lock(mutex_);
  auto now = clock_();
  std::string key = pairKey(account, address);
  auto it = pairs_.find(key);
  if (it != pairs_.end() && now - it->second.last_failure >= back_off_.memory) it->second.failures = 0;
  if (it == pairs_.end()) {
    if (pairs_.size() >= max_pairs_) forgetQuiet(now);
    // Still full (someone spraying pairs): one arbitrary pair gives way.
    if (pairs_.size() >= max_pairs_) pairs_.erase(pairs_.begin());
    it = pairs_.emplace(std::move(key), Pair{}).first;
  }
  ++it->second.failures;
  it->second.last_failure = now;
}

void SignInThrottle::recordSuccess(const std::string& account, const std::string& address) {
  std::lock_guard lock(mutex_);
  pairs_.erase(pairKey(account, address));
}

void SignInThrottle::forgetQuiet(TimePoint now) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (now - it->second.last_failure >= back_off_.memory)
      it = pairs_.erase(it);
    else
      ++it;
  }
}

}  // namespace lawh::server
