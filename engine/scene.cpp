/*
 * Owns the scene's root objects and walks their trees to search, visit and tear them down.
 * takeRoot() and adoptRoot() move ownership of a root out of and into the list. Visits and
 * teardown run on copied pointers, because the code they call may change the lists being walked.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/object.h"

namespace lawh {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() {
  roots_.clear();
}

Object& Scene::create(std::string name, Object* parent) {
  if (parent) return parent->addChild(std::move(name));
  roots_.push_back(std::make_unique<Object>(*this, std::move(name)));
  // The object lives on the heap, so this reference survives later growth of roots_.
  return *roots_.back();
}

// Depth first: a match deep under the first child beats the second child itself. Unless
// includeInactive is set, an inactive object hides its whole subtree.
static Object* findIn(const Object& o, std::string_view name, bool includeInactive) {
  if (!includeInactive && !o.activeSelf()) return nullptr;
  if (o.name() == name) return const_cast<Object*>(&o);
  for (auto& c : o.children())
    if (Object* hit = findIn(*c, name, includeInactive)) return hit;
  return nullptr;
}

Object* Scene::find(std::string_view name, bool includeInactive) const {
  for (auto& r : roots_)
    if (!r->destroyed())
      if (Object* hit = findIn(*r, name, includeInactive)) return hit;
  return nullptr;
}

void Scene::findAllWithTag(std::string_view tag, std::vector<Object*>& out) const {
  forEach([&](Object& o) {
    if (!o.activeSelf() || o.destroyed()) return false;
    if (o.tag() == tag) out.push_back(&o);
    return true;
  });
}

static bool visitTree(Object& o, const std::function<bool(Object&)>& visit) {
  // A false from visit skips this object's children only; its siblings are still visited.
  if (!visit(o)) return true;
  // Copied after the visit, so children it added are included. A visitor must not free objects
  // still waiting in these lists.
  std::vector<Object*> kids;
  for (auto& c : o.children()) kids.push_back(c.get());
  for (Object* k : kids) visitTree(*k, visit);
  return true;
}

void Scene::forEach(const std::function<bool(Object&)>& visit) const {
  std::vector<Object*> roots;
  for (auto& r : roots_) roots.push_back(r.get());
  for (Object* r : roots) visitTree(*r, visit);
}

std::unique_ptr<Object> Scene::takeRoot(Object& root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &root; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Scene::adoptRoot(std::unique_ptr<Object> root, int index) {
  root->parent_ = nullptr;
  // An index outside the list appends: with 3 roots, both -1 and 3 put the root last.
  if (index < 0 || index >= int(roots_.size()))
    roots_.push_back(std::move(root));
  else
    roots_.insert(roots_.begin() + index, std::move(root));
}

void Scene::destroyAll() {
  // Objects made by the onDestroy calls on the way are torn down too, before anything is freed.
  for (std::size_t done = 0; done < roots_.size();) {
    // If 3 roots create one more while being destroyed, the first batch covers indices 0 to 2 and
    // the second only 3.
    std::vector<Object*> batch;
    for (std::size_t i = done; i < roots_.size(); ++i) batch.push_back(roots_[i].get());
    done = roots_.size();
    for (Object* r : batch) r->destroyNow();
  }
  roots_.clear();
}

}  // namespace lawh
