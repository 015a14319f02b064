/*
 * Tests rays against the collider shapes and computes their world bounds; colliders are registered
 * with physics while enabled. Boxes are tested in local space, spheres in world space, and the 2D
 * shapes by finding where the ray crosses the object's plane and comparing that local point with
 * the shape. Ray directions must have unit length, so that results are world distances. `distance`
 * is written only on a hit.
 */
#include "engine/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics.h"

namespace lawh {

namespace {

// Ray against an axis-aligned box in local space; `t` is in the units of the (unnormalised) direction.
bool slab(Vec3 o, Vec3 d, Vec3 lo, Vec3 hi, float& tHit) {
  // Starting at 0 ignores what lies behind the origin, and makes a ray that starts inside the box
  // hit at 0.
  float tMin = 0, tMax = 1e30f;
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, los[3] = {lo.x, lo.y, lo.z},
              his[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: the ray never crosses them, so it must already lie between
    // them, and dividing would blow up.
    if (std::fabs(ds[i]) < 1e-12f) {
      if (os[i] < los[i] || os[i] > his[i]) return false;
      continue;
    }
    float t1 = (los[i] - os[i]) / ds[i], t2 = (his[i] - os[i]) / ds[i];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    // The ray leaves one pair of faces before it enters another. From x = -3 along +x, a box from
    // -0.5 to 0.5 is entered at 2.5 and left at 3.5.
    if (tMin > tMax) return false;
  }
  tHit = tMin;
  return true;
}

// Where the ray crosses the object's local z = 0 plane, in local x and y. Built from the object's x and y
// axes, so a flat object (z scale 0) is still hit, and one scaled to nothing in x or y never is.
bool planeHit(const Object& o, const Ray& ray, float maxDistance, Vec2& local, float& distance) {
  Mat4 m = o.localToWorld();
  Vec3 origin = m.transformPoint({});
  Vec3 ex = m.transformVector({1, 0, 0}), ey = m.transformVector({0, 1, 0});
  Vec3 normal = Vec3::cross(ex, ey);
  // The area spanned by the two axes, zero when either is scaled to nothing.
  float area = normal.length();
  if (area < 1e-12f) return false;
  float facing = Vec3::dot(ray.direction, normal);
  // `facing` grows with the area, so the limit does too; the test then depends on the angle alone,
  // not on the object's size.
  if (std::fabs(facing) < 1e-6f * area) return false;  // the ray runs along the plane
  float t = Vec3::dot(origin - ray.origin, normal) / facing;
  if (t < 0 || t > maxDistance) return false;
  Vec3 d = ray.at(t) - origin;
  // Solves d = u * ex + v * ey through dot products, which also holds for skewed axes. With ex =
  // (2,0,0), ey = (0,3,0) and d = (1,1.5,0), det is 36 and both results are 0.5.
  float xx = Vec3::dot(ex, ex), xy = Vec3::dot(ex, ey), yy = Vec3::dot(ey, ey);
  float dx = Vec3::dot(d, ex), dy = Vec3::dot(d, ey);
  float det = xx * yy - xy * xy;
  local = {(yy * dx - xy * dy) / det, (xx * dy - xy * dx) / det};
  distance = t;
  return true;
}

// An object scaled to nothing along an axis has no volume to hit.
bool flattened(const Object& o) {
  Vec3 s = o.lossyScale();
  return s.x == 0 || s.y == 0 || s.z == 0;
}

Bounds boundsOfCorners(const Object& o, Vec3 lo, Vec3 hi) {
  Mat4 m = o.localToWorld();
  // Starts inside out, so the first corner replaces both ends.
  Bounds b{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: 5 takes high x, low y, high z. All eight are needed because
    // rotation can make any of them the outermost.
    Vec3 c{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    Vec3 w = m.transformPoint(c);
    b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)};
    b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)};
  }
  return b;
}

}  // namespace

void Collider::onEnable() {
  engine().physics().addCollider(*this);
}
void Collider::onDisable() {
  engine().physics().removeCollider(*this);
}

bool BoxCollider::raycast(const Ray& ray, float maxDistance, float& distance) const {
  if (flattened(object())) return false;
  Mat4 inv = object().worldToLocal();
  Vec3 half = size * 0.5f;
  float t;
  // The local direction is not normalised again, which keeps t a world distance: at scale 2 it is
  // 0.5 long, so a local gap of 1 gives t = 2.
  if (!slab(inv.transformPoint(ray.origin), inv.transformVector(ray.direction), center - half, center + half,
            t))
    return false;
  if (t > maxDistance) return false;
  distance = t;
  return true;
}

Bounds BoxCollider::worldBounds() const {
  Vec3 half = size * 0.5f;
  return boundsOfCorners(object(), center - half, center + half);
}

Vec3 SphereCollider::worldCenter() const {
  return object().transformPoint(center);
}

float SphereCollider::worldRadius() const {
  Vec3 s = object().lossyScale();
  // Stays a sphere under uneven scale by taking the largest axis: radius 0.5 at scale (1, -3, 2)
  // gives 1.5.
  return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

bool SphereCollider::raycast(const Ray& ray, float maxDistance, float& distance) const {
  Vec3 c = worldCenter();
  float r = worldRadius();
  if (r <= 0) return false;
  Vec3 oc = ray.origin - c;
  float b = Vec3::dot(oc, ray.direction);
  // The quadratic for a unit direction, with the factor 2 cancelled. A centre 5 ahead with radius
  // 1 gives b = -5, disc = 1 and t = 4.
  float disc = b * b - (Vec3::dot(oc, oc) - r * r);
  if (disc < 0) return false;
  float s = std::sqrt(disc);
  float t = -b - s;
  // From inside the sphere the near root is behind the origin, so the exit point counts. If that
  // is negative too, the sphere lies behind.
  if (t < 0) t = -b + s;
  if (t < 0 || t > maxDistance) return false;
  distance = t;
  return true;
}

Bounds SphereCollider::worldBounds() const {
  Vec3 c = worldCenter();
  float r = worldRadius();
  return {c - Vec3{r, r, r}, c + Vec3{r, r, r}};
}

bool BoxCollider2D::raycast(const Ray& ray, float maxDistance, float& distance) const {
  Vec2 p;
  float t;
  if (!planeHit(object(), ray, maxDistance, p, t)) return false;
  Vec2 d = p - offset;
  if (std::fabs(d.x) > size.x / 2 || std::fabs(d.y) > size.y / 2) return false;
  distance = t;
  return true;
}

Bounds BoxCollider2D::worldBounds() const {
  Vec3 half{size.x / 2, size.y / 2, 0};
  Vec3 c{offset.x, offset.y, 0};
  return boundsOfCorners(object(), c - half, c + half);
}

bool CircleCollider2D::raycast(const Ray& ray, float maxDistance, float& distance) const {
  Vec2 p;
  float t;
  if (!planeHit(object(), ray, maxDistance, p, t)) return false;
  // Compared in local units, so an unevenly scaled circle is hit as an ellipse.
  if ((p - offset).length() > radius) return false;
  distance = t;
  return true;
}

Bounds CircleCollider2D::worldBounds() const {
  // Bounds the square around the circle, so on a rotated object they can be larger than the circle
  // itself.
  Vec3 c{offset.x, offset.y, 0};
  return boundsOfCorners(object(), c - Vec3{radius, radius, 0}, c + Vec3{radius, radius, 0});
}

}  // namespace lawh
