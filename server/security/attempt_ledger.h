// The counts behind every limit on guessing and floods, kept in the database so that every instance
// over it counts the same attempts: a guesser spread over several instances meets the limits as if
// there were one. A key names its limit and what that limit counts. Expired counts are swept from the
// database now and then. Thread-safe.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/storage/storage.h"
#include "server/util/clock.h"

namespace lawh::server {

class AttemptLedger {
 public:
  // Told the limit's name each time a limit refuses a request (for the metrics).
  using RefusalObserver = std::function<void(const std::string& limit)>;

  // The storage must outlive the ledger.
  AttemptLedger(Storage& storage, Clock clock, RefusalObserver on_refusal = {});

  // Counts one attempt now; a count lives `lifetime` after its first or its latest attempt.
  AttemptCount count(const std::string& key, std::chrono::milliseconds lifetime, AttemptExpiry expiry);
  // The live count under key, if any.
  std::optional<AttemptCount> find(const std::string& key);
  void forget(const std::string& key);
  void refused(const std::string& limit);
  std::int64_t nowMs() const;

 private:
  void sweepNowAndThen(std::int64_t now_ms);

  Storage& storage_;
  Clock clock_;
  RefusalObserver on_refusal_;
  std::atomic<std::int64_t> next_sweep_ms_{0};
};

// Milliseconds until `ready_ms`, rounded up to whole seconds (zero once it has come), so a client
// that waits an answer's Retry-After is let in.
std::chrono::seconds secondsUntil(std::int64_t ready_ms, std::int64_t now_ms);

}  // namespace lawh::server
