/*
 * Blends a round brush into a texture, pixel by pixel, over the clamped box around the segment.
 * Each pixel's distance from the segment decides its path: skipped beyond the reach, copied
 * outright in the solid core, blended by the falloff between. Pixels are written as four bytes
 * each.
 */
#include "coloring/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "coloring/mathfx.h"
#include "engine/render/texture.h"

namespace lawh::drawing {

namespace {

std::uint8_t toByte(float unit) {
  return std::uint8_t(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255));
}

// The distance inside which hardness * GaussFalloff reaches 1 for sure, as a fraction of the radius
// (a hair short of it): pixels there take the colour without the power sums. 0 for a hardness <= 1.
float solidFraction(float hardness) {
  if (hardness <= 1) return 0;
  // hardness * 360^(-q^2.5 - 0.01) is at least 1 while q^2.5 <= log360(hardness) - 0.01. Hardness
  // 50 gives 0.665 - 0.01 = 0.655, and 0.655^0.4 is about 0.84 of the radius.
  double budget = std::log(double(hardness)) / std::log(360.0) - 0.01;
  return budget <= 0 ? 0 : float(std::pow(budget, 0.4) * 0.999);
}

}  // namespace

ImageRegion PaintLine(Vec2 from, Vec2 to, int radius, Color color, float hardness, Texture& texture) {
  if (radius <= 0) return {};
  Image& image = texture.pixels();
  const int width = image.width, height = image.height;
  const float r = float(radius);
  // Clamped as floats before the cast, so a far-off end stays in int range; a box wholly off the
  // canvas becomes empty.
  const int x0 = int(std::clamp(std::min(from.x, to.x) - r, 0.0f, float(width)));
  const int x1 = int(std::clamp(std::max(from.x, to.x) + r, 0.0f, float(width)));
  const int y0 = int(std::clamp(std::min(from.y, to.y) - r, 0.0f, float(height)));
  const int y1 = int(std::clamp(std::max(from.y, to.y) + r, 0.0f, float(height)));

  const std::uint8_t target[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
  const float reach = (r + 1) * (r + 1);
  const float solid = solidFraction(hardness) * r, solidSquared = solid * solid;
  const mathfx::StrictSegment segment(from, to);
  for (int y = y0; y < y1; ++y) {
    std::uint8_t* row = image.at(0, height - 1 - y);
    for (int x = x0; x < x1; ++x) {
      const Vec2 centre{float(x) + 0.5f, float(y) + 0.5f};
      const Vec2 offset = centre - segment.nearest(centre);
      const float squared = offset.x * offset.x + offset.y * offset.y;
      if (squared > reach) continue;
      std::uint8_t* p = row + std::size_t(x) * 4;
      if (squared < solidSquared) {  // min(t, 1) is 1 here: the brush's own colour
        std::copy_n(target, 4, p);
        continue;
      }
      const float t = std::min(hardness * mathfx::GaussFalloff(std::sqrt(squared), r), 1.0f);
      if (t <= 0) continue;
      for (int c = 0; c < 4; ++c) p[c] = std::uint8_t(std::lround(p[c] + (float(target[c]) - p[c]) * t));
    }
  }
  // y1 is exclusive and counts from the bottom: with height 100 and y from 10 to 30, the block
  // starts at image row 70.
  return {x0, height - y1, x1 - x0, y1 - y0};
}

}  // namespace lawh::drawing
