// What /metrics tells, in the Prometheus text format: requests by route and status, their latency as
// histograms by route, refusals by the limits on guessing and floods, and the database pool's use.
// Routes are labelled by the route's own path, never by what a client sent, so the number of series
// stays bounded however many paths are tried. Counts since the instance started. Thread-safe.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "server/storage/storage.h"

namespace lawh::server {

// The route label of a request that matched no route.
inline constexpr const char* kUnmatchedRoute = "unmatched";

class ServerMetrics {
 public:
  // Upper bounds of the latency buckets, in seconds (a last one, +Inf, holds the rest).
  static constexpr std::array<double, 11> kBuckets = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                      0.1,   0.25,   0.5,   1,    2.5};

  void observeRequest(const std::string& route, int status, std::chrono::nanoseconds latency);
  void countRefusal(const std::string& limit);
  // The whole exposition; pool is the database's connection pool, when it has one.
  std::string render(const std::optional<PoolUse>& pool) const;

 private:
  struct Latency {
    std::array<std::uint64_t, kBuckets.size() + 1> buckets{};  // counts per bucket, not cumulative
    std::uint64_t count = 0;
    double sum_seconds = 0;
  };

  mutable std::mutex mutex_;
  std::map<std::pair<std::string, int>, std::uint64_t> requests_;
  std::map<std::string, Latency> latency_;
  std::map<std::string, std::uint64_t> refusals_;
};

}  // namespace lawh::server
