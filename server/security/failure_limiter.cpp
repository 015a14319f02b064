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
  countLocked(key, clock_());
}

bool FailureLimiter::admit(const std::string& key) {
  std::lock_guard lock(mutex_);
  return countLocked(key, clock_()).failures <= limit_.max_failures;
}

std::chrono::seconds FailureLimiter::retryAfter(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(key);
  if (it == windows_.end()) return std::chrono::seconds(0);
  auto left = it->second.start + limit_.window - clock_();
  return left <= TimePoint::duration::zero() ? std::chrono::seconds(0)
                                             : std::chrono::ceil<std::chrono::seconds>(left);
}

FailureLimiter::Window& FailureLimiter::countLocked(const std::string& key, TimePoint now) {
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
  return it->second;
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
