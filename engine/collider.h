#pragma once

// Colliders for touches, ray casts and trigger volumes. Sizes are in the object's local units; the
// object's transform (scale included) places them in the world. 2D colliders lie in the object's local
// z = 0 plane and are hit by rays crossing it. A trigger collider reports objects entering and leaving
// it (onTriggerEnter / onTriggerExit on the components of both objects), checked after each fixed step.

#include "engine/camera.h"
#include "engine/component.h"

namespace lawh {

struct Bounds {
  Vec3 min, max;
  bool intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
};

class Collider : public Component {
 public:
  bool isTrigger = false;

  // Distance along the ray to the first hit, when there is one within maxDistance.
  virtual bool raycast(const Ray& ray, float maxDistance, float& distance) const = 0;
  virtual Bounds worldBounds() const = 0;

  void onEnable() override;
  void onDisable() override;
};

class BoxCollider : public Collider {
 public:
  Vec3 center;
  Vec3 size{1, 1, 1};
  bool raycast(const Ray& ray, float maxDistance, float& distance) const override;
  Bounds worldBounds() const override;
};

class SphereCollider : public Collider {
 public:
  Vec3 center;
  float radius = 0.5f;
  bool raycast(const Ray& ray, float maxDistance, float& distance) const override;
  Bounds worldBounds() const override;
  Vec3 worldCenter() const;
  float worldRadius() const;
};

class BoxCollider2D : public Collider {
 public:
  Vec2 offset;
  Vec2 size{1, 1};
  bool raycast(const Ray& ray, float maxDistance, float& distance) const override;
  Bounds worldBounds() const override;
};

class CircleCollider2D : public Collider {
 public:
  Vec2 offset;
  float radius = 0.5f;
  bool raycast(const Ray& ray, float maxDistance, float& distance) const override;
  Bounds worldBounds() const override;
};

}  // namespace lawh
