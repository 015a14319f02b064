/*
 * Collects request counts, latencies and refusals and renders them as Prometheus text.
 * observeRequest and countRefusal add to the maps and render reads them under the same mutex, so
 * one rendering shows a consistent moment. The pool's figures are handed in by the caller and are
 * not covered by that lock. Latencies are stored per bucket and summed up only when rendered,
 * which keeps recording cheap.
 */
#include "server/ops/server_metrics.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace lawh::server {
namespace {

// A label value with its backslashes, quotes and line breaks escaped.
std::string label(const std::string& value) {
  std::string escaped;
  for (char c : value) {
    if (c == '\\' || c == '"')
      escaped += {'\\', c};
    else if (c == '\n')
      escaped += "\\n";
    else
      escaped += c;
  }
  return '"' + escaped + '"';
}

// Opens a metric family. Its samples must follow before the next header, since the text format
// keeps the lines of one family together.
void header(std::ostringstream& out, const char* name, const char* type, const char* help) {
  out << "# HELP " << name << ' ' << help << "\n# TYPE " << name << ' ' << type << '\n';
}

}  // namespace

void ServerMetrics::observeRequest(const std::string& route, int status, std::chrono::nanoseconds latency) {
  // A negative latency counts as 0, so the sum, which is exposed as a running total, cannot fall.
  double seconds = std::max(0.0, std::chrono::duration<double>(latency).count());
  // Finds the first bound not below the value, so a value equal to a bound falls in that bound's
  // bucket, as `le` means: 0.005 s gives index 2, 0.006 s index 3. 3 s lies beyond the last bound
  // and gives 11, the +Inf slot.
  auto bucket = std::lower_bound(kBuckets.begin(), kBuckets.end(), seconds) - kBuckets.begin();
  std::lock_guard lock(mutex_);
  ++requests_[{route, status}];
  // A route seen for the first time gets a zeroed entry here.
  Latency& l = latency_[route];
  ++l.buckets[static_cast<std::size_t>(bucket)];
  ++l.count;
  l.sum_seconds += seconds;
}

void ServerMetrics::countRefusal(const std::string& limit) {
  std::lock_guard lock(mutex_);
  ++refusals_[limit];
}

std::string ServerMetrics::render(const std::optional<PoolUse>& pool) const {
  std::ostringstream out;
  // The stream's default of 6 significant digits would print a sum of 12345.678 as 12345.7 and
  // hide small increases.
  out << std::setprecision(12);
  std::lock_guard lock(mutex_);
  header(out, "lawh_http_requests_total", "counter", "Answered requests by route and status.");
  for (const auto& [key, count] : requests_)
    out << "lawh_http_requests_total{route=" << label(key.first) << ",status=\"" << key.second << "\"} "
        << count << '\n';
  header(out, "lawh_http_request_duration_seconds", "histogram",
         "Time from a request's arrival to its answer, by route.");
  for (const auto& [route, l] : latency_) {
    std::uint64_t cumulative = 0;
    // Runs one step past the bounds to reach the +Inf slot.
    for (std::size_t i = 0; i <= kBuckets.size(); ++i) {
      // Prometheus expects cumulative buckets: stored counts 2, 1, 0 print as 2, 3, 3, and the
      // +Inf line equals the route's count.
      cumulative += l.buckets[i];
      out << "lawh_http_request_duration_seconds_bucket{route=" << label(route) << ",le=\"";
      if (i < kBuckets.size())
        out << kBuckets[i];
      else
        out << "+Inf";
      out << "\"} " << cumulative << '\n';
    }
    out << "lawh_http_request_duration_seconds_sum{route=" << label(route) << "} " << l.sum_seconds << '\n';
    out << "lawh_http_request_duration_seconds_count{route=" << label(route) << "} " << l.count << '\n';
  }
  header(out, "lawh_rate_limit_refusals_total", "counter",
         "Requests refused by a limit on guessing or floods, by limit.");
  for (const auto& [limit, count] : refusals_)
    out << "lawh_rate_limit_refusals_total{limit=" << label(limit) << "} " << count << '\n';
  // Without a pool its families are left out altogether, not shown as zeros.
  if (!pool) return out.str();
  header(out, "lawh_db_pool_connections", "gauge", "Connections of the database pool.");
  out << "lawh_db_pool_connections " << pool->size << '\n';
  header(out, "lawh_db_pool_in_use", "gauge", "Connections lent to a request now.");
  out << "lawh_db_pool_in_use " << pool->in_use << '\n';
  header(out, "lawh_db_pool_waiting", "gauge", "Requests waiting for a free connection now.");
  out << "lawh_db_pool_waiting " << pool->waiting << '\n';
  header(out, "lawh_db_pool_waits_total", "counter", "Borrows that had to wait for a free connection.");
  out << "lawh_db_pool_waits_total " << pool->waits << '\n';
  return out.str();
}

}  // namespace lawh::server
