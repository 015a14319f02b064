#include "platform/sdl_render_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace lawh::raster {
namespace {

TEST(StripGeometry, FewerThanTwoDistinctPointsDrawNothing) {
  Mesh mesh;
  const StripPoint p{{10, 10}, 4, 0, {}};
  appendStrip(std::vector<StripPoint>{p}, {4, 4, false}, mesh);
  appendStrip(std::vector<StripPoint>{p, p, p}, {4, 4, false}, mesh);
  EXPECT_TRUE(mesh.vertices.empty());
  EXPECT_TRUE(mesh.indices.empty());
}

// The distance from `q` to the polyline through `path`.
float distanceToPath(Vec2 q, const std::vector<Vec2>& path) {
  float best = 1e9f;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    Vec2 a = path[i], b = path[i + 1], ab = b - a;
    float t = std::clamp(((q.x - a.x) * ab.x + (q.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    best = std::min(best, Vec2::distance(q, a + ab * t));
  }
  return best;
}

TEST(StripGeometry, SharpBendsStayWithinTheLinesWidth) {
  // A zigzag with hairpin turns: no vertex may stick out past the width (a mitre spike) at any corner.
  const std::vector<Vec2> path{{0, 0}, {40, 2}, {0, 6}, {40, 40}, {38, 0}};
  for (int corners : {0, 1, 4}) {
    SCOPED_TRACE(corners);
    std::vector<StripPoint> points;
    for (Vec2 p : path) points.push_back({p, 5, 0, {}});
    Mesh mesh;
    appendStrip(points, {corners, 2, false}, mesh);
    ASSERT_FALSE(mesh.indices.empty());
    for (const Vertex& v : mesh.vertices) EXPECT_LE(distanceToPath({v.x, v.y}, path), 5 * 2.0f + 1e-3f);
    for (std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
  }
}

TEST(StripGeometry, ALoopClosesWithoutCaps) {
  std::vector<StripPoint> square;
  for (Vec2 p : {Vec2{0, 0}, Vec2{20, 0}, Vec2{20, 20}, Vec2{0, 20}}) square.push_back({p, 2, 0, {}});
  Mesh open, closed;
  appendStrip(square, {0, 0, false}, open);
  appendStrip(square, {0, 0, true}, closed);
  // Open: three sides; closed: four sides and a mitre at every corner.
  EXPECT_EQ(open.indices.size() / 3, 3u * 2);
  EXPECT_EQ(closed.indices.size() / 3, 4u * 2);
}

}  // namespace
}  // namespace lawh::raster
