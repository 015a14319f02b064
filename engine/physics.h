#pragma once

// Ray casts and trigger volumes over the enabled colliders, and the list of enabled cameras.
// Colliders and cameras register themselves while enabled on an active object.

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/camera.h"

namespace lawh {

class Collider;
class Object;

struct RaycastHit {
  Collider* collider = nullptr;
  Object* object = nullptr;
  Vec3 point;
  float distance = 0;
};

class Physics {
 public:
  static constexpr unsigned kAllLayers = ~0u;

  // The nearest hit within maxDistance on the layers in layerMask (bit n = layer n); triggers count.
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = 1e30f,
                                    unsigned layerMask = kAllLayers) const;
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = 1e30f,
                                     unsigned layerMask = kAllLayers) const;

  // After each fixed step: calls onTriggerEnter/onTriggerExit for pairs that started or stopped touching.
  void checkTriggers();

  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addCamera(Camera& c);
  void removeCamera(Camera& c);
  // Enabled cameras, lowest depth first.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Collider*>& colliders() const { return colliders_; }

 private:
  static void notify(Collider& self, Collider& other, bool enter);

  std::vector<Collider*> colliders_;
  std::vector<Camera*> cameras_;
  std::set<std::pair<Collider*, Collider*>> touching_;  // (trigger, other)
};

}  // namespace lawh
