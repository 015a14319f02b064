#include "tracing/stroke_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"

namespace lawh {

bool StrokeCollider::covers(Vec2 local) const {
  float r2 = radius * radius;
  for (Vec2 c : centers) {
    Vec2 d = local - c;
    if (d.x * d.x + d.y * d.y <= r2) return true;
  }
  return false;
}

bool StrokeCollider::raycast(const Ray& ray, float maxDistance, float& distance) const {
  Mat4 toLocal = object().worldToLocal();
  Vec3 o = toLocal.transformPoint(ray.origin);
  Vec3 d = toLocal.transformVector(ray.direction);
  if (std::fabs(d.z) < 1e-12f) return false;
  float t = -o.z / d.z;
  if (t < 0) return false;
  // The local plane is crossed at parameter t of the local ray; the world distance is t along the
  // world ray, whose direction has unit length, as long as the transform keeps the ray's parameter.
  Vec3 world = object().transformPoint(o + d * t);
  float along = Vec3::dot(world - ray.origin, ray.direction);
  if (along < 0 || along > maxDistance) return false;
  if (!covers((o + d * t).xy())) return false;
  distance = along;
  return true;
}

Bounds StrokeCollider::worldBounds() const {
  Bounds b{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
  Mat4 m = object().localToWorld();
  for (Vec2 c : centers)
    for (Vec2 corner : {Vec2{-radius, -radius}, Vec2{radius, radius}}) {
      Vec3 w = m.transformPoint(Vec3{c + corner});
      b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)};
      b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)};
    }
  return b;
}

}  // namespace lawh
