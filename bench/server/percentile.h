// The value at a fraction (0 to 1) of sorted latencies; 0 when there are none.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace lawh::server {

inline double percentile(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1,
                         static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())))];
}

}  // namespace lawh::server
