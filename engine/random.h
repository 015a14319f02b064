#pragma once

// The one seeded random generator: every random draw in the app goes through it, so a run with the
// same seed and the same input replays exactly.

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
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
  }
  // Float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(gen_);
  }
  float value01() { return range(0.0f, 1.0f); }

 private:
  std::mt19937 gen_;
};

}  // namespace lawh
