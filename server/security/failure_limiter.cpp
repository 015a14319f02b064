#include "server/security/failure_limiter.h"

namespace lawh::server {

FailureLimiter::FailureLimiter(FailureLimit limit, Clock clock, std::size_t max_keys)
    : limit_(limit), clock_(std::move(clock)), max_keys_(max_keys) {}

bool FailureLimiter::blocked(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(key);
  if (it == windows_.end()) return false;
  if (clock_() - it->second.start >= limit_.window) {
    windows_.erase(it);
    return false;
  }
  return it->second.failures >= limit_.max_failures;
}

void FailureLimiter::recordFailure(const std::string& key) {
  std::lock_guard lock(mutex_);
  TimePoint now = clock_();
  auto it = windows_.find(key);
  if (it != windows_.end() && now - it->second.start >= limit_.window) {
    windows_.erase(it);
    it = windows_.end();
  }
  if (it == windows_.end()) {
    if (windows_.size() >= max_keys_) pruneEnded(now);
    // Still full of live windows (someone spraying keys): one arbitrary window gives way.
    if (windows_.size() >= max_keys_) windows_.erase(windows_.begin());
    it = windows_.emplace(key, Window{now, 0}).first;
  }
  ++it->second.failures;
}

void FailureLimiter::clear(const std::string& key) {
  std::lock_guard lock(mutex_);
  windows_.erase(key);
}

void FailureLimiter::pruneEnded(TimePoint now) {
  for (auto it = windows_.begin(); it != windows_.end();) {
    if (now - it->second.start >= limit_.window)
      it = windows_.erase(it);
    else
      ++it;
  }
}

}  // namespace lawh::server
