#include "coloring/mathfx.h"

#include <algorithm>
#include <cmath>

namespace lawh::mathfx {

namespace {

float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

}  // namespace

StrictSegment::StrictSegment(Vec2 lineStart, Vec2 lineEnd) : start_(lineStart), length_(0) {
  const Vec2 full = lineEnd - lineStart;
  length_ = full.length();
  if (length_ != 0) direction_ = full * (1 / length_);
}

Vec2 StrictSegment::nearest(Vec2 point) const {
  if (length_ == 0) return start_;
  const float along = dot(point - start_, direction_);
  return start_ + direction_ * std::clamp(along, 0.0f, length_);
}

Vec2 NearestPointStrict(Vec2 lineStart, Vec2 lineEnd, Vec2 point) {
  return StrictSegment(lineStart, lineEnd).nearest(point);
}

float GaussFalloff(float distance, float radius) {
  // 360^e as exp(e ln 360) and q^2.5 as q^2 sqrt(q): the same values, a fraction of the cost of pow.
  static const double kLog360 = std::log(360.0);
  const double q = double(distance) / double(radius);
  const double exponent = -(q * q * std::sqrt(q)) - 0.01;
  return std::clamp(float(std::exp(exponent * kLog360)), 0.0f, 1.0f);
}

}  // namespace lawh::mathfx
