#pragma once

// A touch collider along a stroke: circles of one radius around points of the stroke, all in the
// object's local z = 0 plane. One ray-plane test per cast, however many points, so a whole side of a
// stroke is one collider.

#include <vector>

#include "engine/collider.h"

namespace lawh {

class StrokeCollider : public Collider {
 public:
  std::vector<Vec2> centers;  // local units
  float radius = 1;           // local units

  bool raycast(const Ray& ray, float maxDistance, float& distance) const override;
  Bounds worldBounds() const override;
  // True when the local point lies within `radius` of a centre.
  bool covers(Vec2 local) const;
};

}  // namespace lawh
