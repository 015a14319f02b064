#include "tracing/stroke_path.h"

#include <algorithm>
#include <cmath>

#include "engine/render/line_renderer.h"

namespace lawh {

float longestSegmentFor(int selectedLevel, int strokeListPosition) {
  // Letter 22 (ك): a long body with coarse points, and a small mark that needs fine ones.
  if (selectedLevel == 22 && strokeListPosition == 0) return 0.53f;
  if (selectedLevel == 22 && strokeListPosition == 1) return 0.1f;
  return 0.4f;
}

void densifyPoints(std::vector<Vec3>& points, float maxSegment) {
  std::size_t i = 0;
  while (i + 1 < points.size()) {
    Vec3 a = points[i], b = points[i + 1];
    // A midpoint keeps the earlier point's depth, so a depth step deeper than the segment limit can
    // never be halved below it: such a segment is judged by its length in the plane, or the walk
    // would never end.
    float length = std::fabs(b.z - a.z) > maxSegment ? Vec2::distance(a.xy(), b.xy()) : Vec3::distance(a, b);
    if (length > maxSegment) {
      points.insert(points.begin() + std::ptrdiff_t(i) + 1, GetHalfVectorBetween(a, b));
      continue;  // the first half is examined again
    }
    ++i;
  }
}

void InsertVectorIntoRend(LineRenderer& line, int index, Vec3 point) {
  std::vector<Vec3> points = line.positions();
  index = std::clamp(index, 0, int(points.size()));
  points.insert(points.begin() + index, point);
  line.setPositions(std::move(points));
}

void MakeLineRendSmooth(LineRenderer& line, int strokeListPosition, int selectedLevel) {
  std::vector<Vec3> points = line.positions();
  densifyPoints(points, longestSegmentFor(selectedLevel, strokeListPosition));
  line.setPositions(std::move(points));
}

PointRange searchRange(int pointCount, bool hasCheckPoint, int checkPointIndex, bool isBefore) {
  PointRange r{0, pointCount - 1};
  if (hasCheckPoint) {
    if (isBefore)
      r.last = checkPointIndex - 1;
    else
      r.first = checkPointIndex - 1;
  }
  r.first = std::max(r.first, 0);
  r.last = std::min(r.last, pointCount - 1);
  return r;
}

int nearestPointIndex(std::span<const Vec3> points, Vec2 localTouch, PointRange range) {
  int best = -1;
  float bestDistance = 0;
  int last = std::min(range.last, int(points.size()) - 1);
  for (int i = std::max(range.first, 0); i <= last; ++i) {
    float d = Vec2::distance(points[std::size_t(i)].xy(), localTouch);
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best + 1;
}

Vec3 getPointOnLine(float t, Vec3 a, Vec3 b) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0};
}

Vec3 DrawQuadBezierBasic(Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  return getPointOnLine(t, getPointOnLine(t, p1, p2), getPointOnLine(t, p2, p3));
}

Vec3 GetHalfVectorBetween(Vec3 a, Vec3 b) {
  return {b.x + (a.x - b.x) * 0.5f, b.y + (a.y - b.y) * 0.5f, a.z};
}

Vec3 GetHalfNumBetween(Vec3 a, Vec3 b) {
  return (a - b) * 0.5f + b;
}

float GetVerticesDensity(const LineRenderer& line) {
  const auto& p = line.positions();
  if (p.empty()) return 0;
  float length = 0;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) length += Vec2::distance(p[i].xy(), p[i + 1].xy());
  return length / float(p.size());
}

namespace StrokeCurve {
Vec3 CatmullRom(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p2 * 2.0f + (p3 - p1) * t + (p1 * 2.0f - p2 * 5.0f + p3 * 4.0f - p4) * t2 +
          (-p1 + p2 * 3.0f - p3 * 3.0f + p4) * t3) *
         0.5f;
}
}  // namespace StrokeCurve

}  // namespace lawh
