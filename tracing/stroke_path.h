#pragma once

// The geometry of a traceable stroke: densifying its polyline, the nearest-point search that turns a
// touch into progress along it, and the small curve helpers of the tracing engine and the path
// authoring mode. Units are the letter object's world units; points are in the stroke's local space.
//
// Progress along a stroke is a 1-based point index (0 = nothing traced), which is what
// nearestPointIndex returns.

#include <span>
#include <vector>

#include "engine/math.h"

namespace lawh {

class LineRenderer;

// The longest segment a stroke keeps after densification: 0.4 everywhere, except on letter level 22,
// whose first stroke keeps 0.53 and whose second keeps 0.1.
float longestSegmentFor(int selectedLevel, int strokeListPosition);

// Inserts midpoints (x, y halfway, z of the earlier point) until no segment is longer than `maxSegment`
// (3D distance; in the plane for a segment whose depth step alone exceeds it). The given points stay,
// in their order.
void densifyPoints(std::vector<Vec3>& points, float maxSegment);

// Grows the line by one point: points index.. move one place up and `point` goes to index.
// An index outside 0..count is clamped into it.
void InsertVectorIntoRend(LineRenderer& line, int index, Vec3 point);

// Densifies a stroke's line in place (see longestSegmentFor).
void MakeLineRendSmooth(LineRenderer& line, int strokeListPosition, int selectedLevel);

// Candidates of the nearest-point search, 0-based and inclusive.
struct PointRange {
  int first = 0;
  int last = -1;
};

// Which candidates a touch may reach: every point without a checkpoint; with a checkpoint of 1-based
// index C the before side 0..C-1 or the after side C-1..count-1 (both hold the checkpoint point).
// The range is clipped to the points, so a checkpoint beyond a short stroke never reads past it.
PointRange searchRange(int pointCount, bool hasCheckPoint, int checkPointIndex, bool isBefore);

// The 1-based index of the candidate nearest to `localTouch` (2D distance; the first of equally near
// points wins), or 0 when the range holds no point.
int nearestPointIndex(std::span<const Vec3> points, Vec2 localTouch, PointRange range);

// --- curve helpers ---
Vec3 getPointOnLine(float t, Vec3 a, Vec3 b);                  // z = 0
Vec3 DrawQuadBezierBasic(Vec3 p1, Vec3 p2, Vec3 p3, float t);  // z = 0
Vec3 GetHalfVectorBetween(Vec3 a, Vec3 b);                     // z of a
Vec3 GetHalfNumBetween(Vec3 a, Vec3 b);
// The summed 2D length of the line's segments divided by its point count (0 for an empty line).
float GetVerticesDensity(const LineRenderer& line);

// The Catmull-Rom point between p2 (t = 0) and p3 (t = 1).
namespace StrokeCurve {
Vec3 CatmullRom(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, float t);
}

}  // namespace lawh
