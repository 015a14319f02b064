/*
 * Answers ray casts and reports trigger contacts by scanning a flat list of registered colliders,
 * and keeps cameras sorted by depth. Contacts come from comparing the current set of overlapping
 * pairs with touching_, the set left by the previous check. Removing a collider also drops its
 * pairs from touching_.
 */
#include "engine/physics.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/object.h"

namespace lawh {

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, unsigned layerMask) const {
  std::vector<RaycastHit> hits;
  for (Collider* c : colliders_) {
    // Layer n is tested as bit n, so layer 3 needs mask bit 8; layers must stay within 0 to 31 for
    // the shift to be valid.
    if (!(layerMask & (1u << c->object().layer()))) continue;
    float d;
    if (c->raycast(ray, maxDistance, d)) hits.push_back({c, &c->object(), ray.at(d), d});
  }
  // Hits at equal distance keep registration order, which also decides the one raycast() returns.
  std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, unsigned layerMask) const {
  auto hits = raycastAll(ray, maxDistance, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

void Physics::notify(Collider& self, Collider& other, bool enter) {
  auto comps = self.object().getAll<Component>();
  for (Component* c : comps) {
    if (enter)
      c->onTriggerEnter(other);
    else
      c->onTriggerExit(other);
  }
}

void Physics::checkTriggers() {
  std::set<std::pair<Collider*, Collider*>> now;
  for (Collider* t : colliders_) {
    if (!t->isTrigger) continue;
    Bounds tb = t->worldBounds();
    for (Collider* o : colliders_) {
      if (o == t || &o->object() == &t->object()) continue;
      // For triggers A and B with A at the lower address, the pair (A, B) is kept and (B, A) is
      // skipped.
      if (o->isTrigger && o < t) continue;  // two triggers make one pair, not two
      if (tb.intersects(o->worldBounds())) now.insert({t, o});
    }
  }
  auto previous = touching_;
  // Stored before the callbacks, so that a removeCollider() made from one edits the new set and is
  // not overwritten.
  touching_ = now;
  for (auto& pair : now)
    if (!previous.count(pair)) {
      Ref<Collider> trigger(pair.first), other(pair.second);
      notify(*pair.first, *pair.second, true);
      if (trigger && other) notify(*pair.second, *pair.first, true);
    }
  // Both colliders must still be registered before the pair is dereferenced, since an earlier
  // callback may have removed one.
  for (auto& pair : previous)
    if (!now.count(pair) && std::count(colliders_.begin(), colliders_.end(), pair.first) &&
        std::count(colliders_.begin(), colliders_.end(), pair.second)) {
      notify(*pair.first, *pair.second, false);
      notify(*pair.second, *pair.first, false);
    }
}

void Physics::addCollider(Collider& c) {
  if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
}

void Physics::removeCollider(Collider& c) {
  std::erase(colliders_, &c);
  std::erase_if(touching_, [&](auto& p) { return p.first == &c || p.second == &c; });
}

void Physics::addCamera(Camera& c) {
  if (std::find(cameras_.begin(), cameras_.end(), &c) != cameras_.end()) return;
  cameras_.push_back(&c);
  // Cameras of equal depth keep the order in which they were added. Depth is read only when a
  // camera is added.
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

void Physics::removeCamera(Camera& c) {
  std::erase(cameras_, &c);
}

}  // namespace lawh
