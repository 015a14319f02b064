// Stroke geometry: densification, the nearest-point search and the curve helpers.
#include "tracing/stroke_path.h"

#include <gtest/gtest.h>

#include <vector>

namespace lawh {
namespace {

// Puts the points on the x axis at depth 0, so their distances are plain differences of x.
std::vector<Vec3> horizontal(std::initializer_list<float> xs) {
  std::vector<Vec3> points;
  for (float x : xs) points.push_back({x, 0, 0});
  return points;
}

TEST(Densification, SplitsASegmentOfOneIntoFourQuarters) {
  auto points = horizontal({0, 1});
  // Splitting halves a segment until it fits: 1 becomes 0.5, still over 0.4, and then 0.25. That
  // gives four quarters, not the three thirds that would also fit.
  densifyPoints(points, 0.4f);
  EXPECT_EQ(points, horizontal({0, 0.25f, 0.5f, 0.75f, 1}));
}

TEST(Densification, KeepsShortSegmentsAndTheGivenPointsInOrder) {
  // The middle segment is 1.2 long and needs two rounds of halving, to 0.6 and then 0.3; its
  // neighbours, about 0.32 and 0.22, already fit.
  std::vector<Vec3> given = {{0, 0, 0}, {0.3f, 0.1f, 0}, {0.3f, 1.3f, 0}, {0.5f, 1.4f, 0}};
  auto points = given;
  densifyPoints(points, 0.4f);
  ASSERT_GT(points.size(), given.size());
  // `next` moves on when the given point it waits for turns up, so reaching the end proves that
  // the given points survive in their order among the inserted ones.
  std::size_t next = 0;
  for (Vec3 p : points)
    if (next < given.size() && p == given[next]) ++next;
  EXPECT_EQ(next, given.size());
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    EXPECT_LE(Vec3::distance(points[i], points[i + 1]), 0.4f);
}

TEST(Densification, MidpointsTakeTheDepthOfTheEarlierPoint) {
  std::vector<Vec3> points = {{0, 0, 1}, {0.5f, 0, 1.2f}};
  densifyPoints(points, 0.4f);
  ASSERT_EQ(points.size(), 3u);
  // Averaging the depths would give 1.1 here; the inserted point keeps the 1 of the point before
  // it.
  EXPECT_EQ(points[1], Vec3(0.25f, 0, 1));
}

TEST(Densification, ADepthStepDeeperThanTheLimitIsSplitInThePlaneAndEnds) {
  std::vector<Vec3> points = {{0, 0, 1}, {0.6f, 0, 2}};
  // The last piece keeps the whole depth step and is about 1.04 long in space, yet stays whole
  // because it is 0.3 in the plane. Since midpoints copy the earlier depth, halving can't shrink
  // that step, and a limit on the full distance would never be met.
  densifyPoints(points, 0.4f);
  EXPECT_EQ(points, (std::vector<Vec3>{{0, 0, 1}, {0.3f, 0, 1}, {0.6f, 0, 2}}));
}

TEST(Densification, LetterTwentyTwoUsesItsOwnSegmentsForItsFirstTwoStrokes) {
  struct Case {
    int level, position;
    float segment;
  };
  // Stroke positions count from 0. The cases after the first two show that neither the level nor
  // the position alone selects a special length.
  for (Case c : {Case{22, 0, 0.53f}, {22, 1, 0.1f}, {22, 2, 0.4f}, {21, 0, 0.4f}, {5, 1, 0.4f}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " stroke " + std::to_string(c.position));
    EXPECT_FLOAT_EQ(longestSegmentFor(c.level, c.position), c.segment);
  }
  auto points = horizontal({0, 1.06f});
  densifyPoints(points, longestSegmentFor(22, 0));
  EXPECT_EQ(points.size(), 3u);  // one split: halves of 0.53
}

TEST(NearestPoint, AHalfwayTouchGoesToTheLowerIndex) {
  auto points = horizontal({0, 1, 2, 3});
  // The range holds 0-based inclusive indices while the result counts from 1. Points 1 and 2 are
  // both 0.5 away, so an equal distance must not replace the earlier find.
  EXPECT_EQ(nearestPointIndex(points, {1.5f, 0}, {0, 3}), 2);  // 1-based: point 1 (x = 1)
  EXPECT_EQ(nearestPointIndex(points, {1.6f, 0}, {0, 3}), 3);
  EXPECT_EQ(nearestPointIndex(points, {-5, 0}, {0, 3}), 1);
}

TEST(NearestPoint, ACheckpointSplitsTheCandidatesIntoTwoSidesThatShareIt) {
  // A stroke that comes back over itself: points 0..9 go right, 10..19 come back left on the same line.
  std::vector<Vec3> loop;
  for (int i = 0; i < 10; ++i) loop.push_back({float(i), 0, 0});
  // The way back visits x = 8.5, 7.5 and so on down to -0.5; the half step keeps its points from
  // coinciding with those of the way out.
  for (int i = 0; i < 10; ++i) loop.push_back({9.0f - float(i) - 0.5f, 0, 0});
  const int count = int(loop.size()), c = 8;

  // c counts from 1, so the shared point is index 7 (x = 7): before covers 0 to 7 and after covers
  // 7 to 19.
  PointRange before = searchRange(count, true, c, true), after = searchRange(count, true, c, false);
  EXPECT_EQ(before.first, 0);
  EXPECT_EQ(before.last, c - 1);
  EXPECT_EQ(after.first, c - 1);
  EXPECT_EQ(after.last, count - 1);
  for (float x = -1; x <= 10; x += 0.25f) {
    int b = nearestPointIndex(loop, {x, 0}, before), a = nearestPointIndex(loop, {x, 0}, after);
    EXPECT_GE(b, 1);
    EXPECT_LE(b, c);
    EXPECT_GE(a, c);
    EXPECT_LE(a, count);
  }
  // The touch is 0.1 from the shared point and about 0.51 from the returning points at 7.5 and
  // 6.5, so both sides must answer 8.
  Vec2 atCheckpoint = loop[std::size_t(c) - 1].xy() + Vec2{0, 0.1f};
  EXPECT_EQ(nearestPointIndex(loop, atCheckpoint, before), c);
  EXPECT_EQ(nearestPointIndex(loop, atCheckpoint, after), c);
}

TEST(NearestPoint, WithoutACheckpointTheWholeStrokeIsSearchedOnEitherSide) {
  for (bool isBefore : {true, false}) {
    PointRange r = searchRange(12, false, 5, isBefore);
    EXPECT_EQ(r.first, 0);
    EXPECT_EQ(r.last, 11);
  }
}

TEST(NearestPoint, ACheckpointBeyondAShortStrokeNeverReadsPastIt) {
  auto points = horizontal({0, 1, 2});
  // The after side would begin at index 8, past the last index 2, so it is empty and the search
  // answers 0, which no real point has.
  PointRange after = searchRange(3, true, 9, false);
  EXPECT_EQ(nearestPointIndex(points, {1, 0}, after), 0);  // no candidates
  PointRange before = searchRange(3, true, 9, true);
  EXPECT_EQ(nearestPointIndex(points, {5, 0}, before), 3);
  EXPECT_EQ(nearestPointIndex({}, {0, 0}, {0, 10}), 0);
}

TEST(CurveHelpers, FollowTheirFormulas) {
  Vec3 a{0, 0, 3}, b{4, 2, 7};
  // The depth comes out as 0 although the ends lie at 3 and 7.
  EXPECT_EQ(getPointOnLine(0.25f, a, b), Vec3(1, 0.5f, 0));
  EXPECT_EQ(DrawQuadBezierBasic({0, 0, 0}, {2, 4, 0}, {4, 0, 0}, 0.5f), Vec3(2, 2, 0));
  // The two halves differ in depth: the first keeps the 3 of a, the second averages 3 and 7 to 5.
  EXPECT_EQ(GetHalfVectorBetween(a, b), Vec3(2, 1, 3));
  EXPECT_EQ(GetHalfNumBetween(a, b), Vec3(2, 1, 5));
  Vec3 p1{0, 0, 0}, p2{1, 0, 0}, p3{2, 1, 0}, p4{3, 1, 0};
  EXPECT_EQ(StrokeCurve::CatmullRom(p1, p2, p3, p4, 0), p2);
  EXPECT_EQ(StrokeCurve::CatmullRom(p1, p2, p3, p4, 1), p3);
}

}  // namespace
}  // namespace lawh
