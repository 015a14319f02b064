#include "platform/sdl_render_geometry.h"

#include <algorithm>
#include <cmath>

namespace lawh::raster {

namespace {

constexpr float kSamePoint = 0.01f;  // pixels
constexpr float kMitreLimit = 2.0f;  // mitre length over half width beyond which a corner is bevelled
// Round joins and caps use no more of their vertices than keep the outline within this of a true arc:
// a gentle bend of a densely sampled path then costs no extra triangles.
constexpr float kArcTolerance = 0.25f;  // pixels

// Steps of an arc of `radians` at `radius` within kArcTolerance, at most `maxSteps`.
int arcSteps(float radians, float radius, int maxSteps) {
  float stepMax = radius > kArcTolerance ? 2 * std::acos(1 - kArcTolerance / radius) : kPi;
  return std::clamp(int(std::ceil(std::fabs(radians) / stepMax)), 1, std::max(maxSteps, 1));
}

Vec2 normalized(Vec2 v) {
  float l = v.length();
  return l > 0 ? v / l : Vec2{};
}
float cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
Vec2 perpendicular(Vec2 d) {
  return {-d.y, d.x};
}  // the "left" side, v = 0
Vec2 rotated(Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The vertices a point offers to the segment arriving at it and to the segment leaving it.
struct Joint {
  std::uint32_t inLeft, inRight, outLeft, outRight;
};

class Builder {
 public:
  explicit Builder(Mesh& mesh) : mesh_(mesh) {}

  std::uint32_t vertex(Vec2 p, float u, float v, Color8 c) {
    mesh_.vertices.push_back({p.x, p.y, u, v, c});
    return std::uint32_t(mesh_.vertices.size() - 1);
  }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  Joint end(const StripPoint& p, Vec2 direction) {
    Vec2 n = perpendicular(direction) * p.halfWidth;
    std::uint32_t l = vertex(p.position + n, p.u, 0, p.color), r = vertex(p.position - n, p.u, 1, p.color);
    return {l, r, l, r};
  }

  Joint join(const StripPoint& p, Vec2 d0, Vec2 d1, float len0, float len1, int cornerVertices) {
    const float hw = p.halfWidth;
    const float turn = cross(d0, d1), along = dot(d0, d1);
    const Vec2 n0 = perpendicular(d0), n1 = perpendicular(d1);
    if (std::fabs(turn) < 1e-4f && along > 0) return end(p, normalized(d0 + d1));

    // The inside of the bend is the side the line turns towards; its two edges meet at one vertex.
    const float inner = turn > 0 ? 1.0f : -1.0f, outer = -inner;
    const Vec2 bisector = n0 + n1;
    float mitre = 0;
    Vec2 insidePoint = p.position;  // a full reversal has no meeting point: use the centre
    if (bisector.length() > 1e-4f) {
      Vec2 m = normalized(bisector);
      mitre = hw / std::max(dot(m, n0), 1e-4f);
      // A short neighbour segment would let the inside vertex run past its far end and fold the strip.
      float reach = std::sqrt(hw * hw + std::min(len0, len1) * std::min(len0, len1));
      insidePoint = p.position + m * (inner * std::min(mitre, reach));
    }
    const float vInside = inner > 0 ? 0.0f : 1.0f, vOutside = 1 - vInside;
    std::uint32_t in = vertex(insidePoint, p.u, vInside, p.color);

    std::vector<std::uint32_t>& rim = rim_;
    rim.clear();
    const float angle = std::atan2(turn, along);
    const int steps = arcSteps(angle, hw, cornerVertices + 1);
    const bool roundEnough = mitre > 0 && mitre - hw <= kArcTolerance;
    if (cornerVertices > 0 && !(steps == 1 && roundEnough)) {
      for (int j = 0; j <= steps; ++j) {
        Vec2 offset = rotated(n0 * (outer * hw), angle * float(j) / float(steps));
        rim.push_back(vertex(p.position + offset, p.u, vOutside, p.color));
      }
    } else if (mitre > 0 && (mitre <= kMitreLimit * hw || roundEnough)) {
      rim.push_back(vertex(p.position + normalized(bisector) * (outer * mitre), p.u, vOutside, p.color));
    } else {
      rim.push_back(vertex(p.position + n0 * (outer * hw), p.u, vOutside, p.color));
      rim.push_back(vertex(p.position + n1 * (outer * hw), p.u, vOutside, p.color));
    }
    for (std::size_t j = 0; j + 1 < rim.size(); ++j) triangle(in, rim[j], rim[j + 1]);
    if (inner > 0) return {in, rim.front(), in, rim.back()};
    return {rim.front(), in, rim.back(), in};
  }

  // A half disc beyond the end at `p`, bulging towards `outward`, from the left vertex to the right one.
  void cap(const StripPoint& p, Vec2 outward, std::uint32_t left, std::uint32_t right, int capVertices) {
    const Vec2 side = Vec2{mesh_.vertices[left].x, mesh_.vertices[left].y} - p.position;  // half width long
    const int steps = arcSteps(kPi, p.halfWidth, capVertices + 1);
    std::uint32_t centre = vertex(p.position, p.u, 0.5f, p.color);
    std::uint32_t previous = left;
    for (int j = 1; j <= steps; ++j) {
      float theta = kPi * float(j) / float(steps);
      float middle = kPi * (float(j) - 0.5f) / float(steps);
      float v = middle < kPi / 2 ? 0.0f : 1.0f;
      std::uint32_t a = previous;
      if (mesh_.vertices[a].v != v) a = vertex({mesh_.vertices[a].x, mesh_.vertices[a].y}, p.u, v, p.color);
      std::uint32_t b =
          j == steps ? right
                     : vertex(p.position + side * std::cos(theta) + outward * (p.halfWidth * std::sin(theta)),
                              p.u, v, p.color);
      triangle(centre, a, b);
      previous = b;
    }
  }

 private:
  Mesh& mesh_;
  std::vector<std::uint32_t> rim_;
};

}  // namespace

void appendStrip(std::span<const StripPoint> points, const StripOptions& options, Mesh& mesh) {
  std::vector<StripPoint> pts;
  pts.reserve(points.size());
  for (const StripPoint& p : points)
    if (pts.empty() || Vec2::distance(p.position, pts.back().position) > kSamePoint) pts.push_back(p);
  bool loop = options.loop;
  if (loop && pts.size() > 2 && Vec2::distance(pts.front().position, pts.back().position) <= kSamePoint)
    pts.pop_back();
  const std::size_t n = pts.size();
  if (n < 2) return;
  if (n < 3) loop = false;

  const std::size_t segments = loop ? n : n - 1;
  std::vector<Vec2> dirs(segments);
  std::vector<float> lens(segments);
  for (std::size_t s = 0; s < segments; ++s) {
    Vec2 delta = pts[(s + 1) % n].position - pts[s].position;
    lens[s] = delta.length();
    dirs[s] = delta / lens[s];
  }

  Builder build(mesh);
  std::vector<Joint> joints(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (!loop && i == 0) {
      joints[i] = build.end(pts[i], dirs.front());
    } else if (!loop && i == n - 1) {
      joints[i] = build.end(pts[i], dirs.back());
    } else {
      std::size_t before = (i + segments - 1) % segments;
      joints[i] = build.join(pts[i], dirs[before], dirs[i], lens[before], lens[i],
                             std::max(0, options.cornerVertices));
    }
  }
  for (std::size_t s = 0; s < segments; ++s) {
    const Joint& a = joints[s];
    const Joint& b = joints[(s + 1) % n];
    build.triangle(a.outLeft, a.outRight, b.inLeft);
    build.triangle(a.outRight, b.inRight, b.inLeft);
  }
  if (!loop && options.capVertices > 0) {
    build.cap(pts.front(), -dirs.front(), joints.front().outLeft, joints.front().outRight,
              options.capVertices);
    build.cap(pts.back(), dirs.back(), joints.back().inLeft, joints.back().inRight, options.capVertices);
  }
}

}  // namespace lawh::raster
