#include "coloring/mathfx.h"

#include <algorithm>
#include <cmath>

namespace lawh::mathfx {

namespace {

float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

}  // namespace

Vec2 NearestPointStrict(Vec2 lineStart, Vec2 lineEnd, Vec2 point) {
  const Vec2 full = lineEnd - lineStart;
  const float length = full.length();
  if (length == 0) return lineStart;
  const Vec2 direction = full * (1 / length);
  const float along = dot(point - lineStart, direction);
  return lineStart + direction * std::clamp(along, 0.0f, length);
}

float GaussFalloff(float distance, float radius) {
  const double exponent = -std::pow(double(distance) / double(radius), 2.5) - 0.01;
  return std::clamp(float(std::pow(360.0, exponent)), 0.0f, 1.0f);
}

}  // namespace lawh::mathfx
