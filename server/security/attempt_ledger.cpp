#include "server/security/attempt_ledger.h"

namespace lawh::server {
namespace {

// Ended counts cost only a little room, so sweeping them once in a while is enough.
constexpr std::int64_t kSweepEveryMs = 10 * 60 * 1000;

}  // namespace

AttemptLedger::AttemptLedger(Storage& storage, Clock clock, RefusalObserver on_refusal)
    : storage_(storage), clock_(std::move(clock)), on_refusal_(std::move(on_refusal)) {}

std::int64_t AttemptLedger::nowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(clock_().time_since_epoch()).count();
}

AttemptCount AttemptLedger::count(const std::string& key, std::chrono::milliseconds lifetime,
                                  AttemptExpiry expiry) {
  std::int64_t now = nowMs();
  sweepNowAndThen(now);
  return storage_.countAttempt(key, now, lifetime.count(), expiry);
}

std::optional<AttemptCount> AttemptLedger::find(const std::string& key) {
  return storage_.attempts(key, nowMs());
}

void AttemptLedger::forget(const std::string& key) {
  storage_.forgetAttempts(key);
}

void AttemptLedger::refused(const std::string& limit) {
  if (on_refusal_) on_refusal_(limit);
}

// One thread of the instance sweeps; the others go on counting.
void AttemptLedger::sweepNowAndThen(std::int64_t now_ms) {
  std::int64_t due = next_sweep_ms_.load();
  if (now_ms < due || !next_sweep_ms_.compare_exchange_strong(due, now_ms + kSweepEveryMs)) return;
  storage_.forgetExpiredAttempts(now_ms);
}

std::chrono::seconds secondsUntil(std::int64_t ready_ms, std::int64_t now_ms) {
  if (ready_ms <= now_ms) return std::chrono::seconds(0);
  return std::chrono::seconds((ready_ms - now_ms + 999) / 1000);
}

}  // namespace lawh::server
