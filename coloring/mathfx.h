#pragma once

// The two sums the painter's soft brush is made of.

#include "engine/math.h"

namespace lawh::mathfx {

// The point of the segment from `lineStart` to `lineEnd` nearest to `point`: its projection onto the
// segment, clamped to the segment's ends. For a segment of no length, lineStart.
Vec2 NearestPointStrict(Vec2 lineStart, Vec2 lineEnd, Vec2 point);

// The same for many points of one segment, with the segment's direction and length worked out once
// (the results are NearestPointStrict's, bit for bit).
class StrictSegment {
 public:
  StrictSegment(Vec2 lineStart, Vec2 lineEnd);
  Vec2 nearest(Vec2 point) const;

 private:
  Vec2 start_, direction_;
  float length_;
};

// How much of the brush reaches `distance` from its stroke for a brush of `radius`:
// clamp01(360^(-(distance / radius)^2.5 - 0.01)). Near 1 at the stroke, a trace at the radius.
float GaussFalloff(float distance, float radius);

}  // namespace lawh::mathfx
