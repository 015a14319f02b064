#pragma once

// The one seeded random generator: every random draw in the app goes through it, so a run with the
// same seed and the same input replays exactly, in the native build and the web build alike: the
// draws are made from the engine's raw 32-bit numbers here, since the standard library's distributions
// give different numbers with each C++ library.

#include <cstdint>
#include <random>

namespace lawh {

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
  void reseed(std::uint32_t seed) { gen_.seed(seed); }
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
    // Numbers at or above the last whole multiple of the span are drawn again, so every value is as likely.
    const std::uint64_t limit = (std::uint64_t(1) << 32) / span * span;
    std::uint64_t drawn = gen_();
    while (drawn >= limit) drawn = gen_();
    return int(std::int64_t(minInclusive) + std::int64_t(drawn % span));
  }
  // Float in [minInclusive, maxInclusive], in steps of 1/(2^24 - 1) of the range.
  float range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    const float unit = float(gen_() >> 8) / float((1u << 24) - 1);
    return minInclusive + unit * (maxInclusive - minInclusive);
  }
  float value01() { return range(0.0f, 1.0f); }

 private:
  std::mt19937 gen_;
};

}  // namespace lawh
