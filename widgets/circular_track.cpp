/*
 * Derives the track's spacing and ends from the canvas once, in forCanvas; the other methods
 * compute from those values and change nothing. Both initialPosition and wrap finish in onCurve,
 * so the across coordinate always follows from the one along the track.
 */
#include "widgets/circular_track.h"

#include <algorithm>
#include <cmath>

namespace lawh {

namespace {

float& alongRef(Vec2& p, Alignment a) {
  return a == Alignment::HORIZONTAL ? p.x : p.y;
}
float& acrossRef(Vec2& p, Alignment a) {
  return a == Alignment::HORIZONTAL ? p.y : p.x;
}

}  // namespace

CircularTrack CircularTrack::forCanvas(Vec2 canvasSize, int boxCount, Alignment alignment,
                                       float distanceFactor, float curveStrength, float positionAdjust,
                                       float scaleFactor) {
  CircularTrack t;
  t.alignment = alignment;
  // An empty list still gets a valid track, laid out for one box.
  t.boxCount = std::max(boxCount, 1);
  t.positionAdjust = positionAdjust;
  t.scaleFactor = scaleFactor;
  const Vec2 half = canvasSize / 2;
  t.unit = half / distanceFactor;
  // With a unit of 100, five boxes give h = 2 and ends at -300 and 300. Four boxes also give h =
  // 2, but the half unit taken off below puts the ends at -250 and 250.
  const float h = float(t.boxCount / 2);
  t.lowerBound = t.unit * (-h - 1);
  t.upperBound = t.unit * (h + 1);
  t.shiftBound = t.unit * 0.3f;
  if (t.boxCount % 2 == 0) {
    t.lowerBound += t.unit / 2;
    t.upperBound -= t.unit / 2;
  }
  t.curveDepth = half * curveStrength;
  return t;
}

Vec2 CircularTrack::initialPosition(int id) const {
  const float h = float(boxCount / 2);
  Vec2 p;
  // Vertical boxes count down from the top: five with a unit of 100 start at 200, 100, 0, -100 and
  // -200.
  if (alignment == Alignment::VERTICAL)
    p.y = unit.y * (h - float(id));
  else
    p.x = unit.x * (float(id) - h);
  if (boxCount % 2 == 0) p -= alongOnly(unit / 2);
  return onCurve(p);
}

Vec2 CircularTrack::wrap(Vec2 p) const {
  float& a = alongRef(p, alignment);
  const float lower = along(lowerBound), upper = along(upperBound), shift = along(shiftBound),
              step = along(unit);
  // Wrapping shifts by boxCount units, which keeps the spacing. With five boxes, unit 100 and
  // shift 30, -280 lies below -270 and becomes 230 - 10 = 220. One call wraps at most once.
  if (a < lower + shift)
    a = upper - step + shift - (lower + shift - a);
  else if (a > upper - shift)
    a = a - upper + shift + (lower + step - shift);
  return onCurve(p);
}

Vec2 CircularTrack::onCurve(Vec2 p) const {
  const float a = along(p);
  const float depth = alignment == Alignment::HORIZONTAL ? curveDepth.y : curveDepth.x;
  // The cosine is 1 in the middle and 0 at the ends, so with positionAdjust -0.5 the offset runs
  // from half the depth to minus half.
  acrossRef(p, alignment) = depth * (positionAdjust + std::cos(a / along(upperBound) * kPi / 2));
  return p;
}

float CircularTrack::scaleAt(Vec2 p) const {
  const float closeness = 1 - std::abs(along(p)) / along(upperBound);
  // The clamp keeps a box beyond an end at scale 1 instead of shrinking it.
  return 1 + scaleFactor * std::clamp(closeness, 0.0f, 1.0f);
}

}  // namespace lawh
