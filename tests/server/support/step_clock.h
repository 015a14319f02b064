// A clock for tests that moves only when told to.
#pragma once

#include <atomic>
#include <chrono>

#include "server/util/clock.h"

namespace lawh::server::testing {

class StepClock {
 public:
  // 2026-03-05 14:30:00 UTC.
  explicit StepClock(long long start_seconds = 1772721000) : seconds_(start_seconds) {}

  void advance(std::chrono::seconds step) { seconds_ += step.count(); }
  Clock clock() {
    return [this] { return TimePoint(std::chrono::seconds(seconds_.load())); };
  }

 private:
  std::atomic<long long> seconds_;
};

}  // namespace lawh::server::testing
