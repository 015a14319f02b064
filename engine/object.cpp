/*
 * Runs the tree of scene objects: it moves ownership between parents and scene root lists, derives
 * world transforms by walking up the parents, and makes the lifecycle calls on components.
 * Attaching a component or a change of activeInHierarchy leads to awake, onEnable and a queued
 * start, or to onDisable and stopped scheduler work. The flags awoken_, enabledCalled_ and
 * destroying_ change before the matching callback, so a callback that re-enters this code does not
 * trigger the same call twice.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/ui.h"

namespace lawh {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// The explicit clears set the order; by default members go in reverse order of declaration, with
// rect_ first and components before children. Refs to this object still resolve during both
// clears, because the alive flag falls later, in the Trackable destructor.
Object::~Object() {
  // Children and components go first, while this object is still whole.
  children_.clear();
  components_.clear();
}

Engine& Object::engine() const {
  return scene_->engine();
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

// Only a change of the combined state reaches the components: under an inactive parent the flag is
// just stored, and callbacks wait until that parent is activated.
void Object::setActive(bool active) {
  if (active == activeSelf_) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (was != now) propagateActivation(now);
}

// Iterates over Ref snapshots, because a callback may add or remove components and children during
// the loop; a target that has gone reads as null and is skipped.
void Object::propagateActivation(bool becameActive) {
  std::vector<Ref<Component>> comps;
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c || c->destroying_) continue;
    if (becameActive) {
      if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
      }
      // awake() may have disabled the component or deactivated an ancestor, so both are checked
      // again here.
      if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->onEnable();
      }
      if (!c->started_) engine().queueStart(*c);
    } else {
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
      }
      engine().scheduler().stopAll(*c);
    }
  }
  std::vector<Ref<Object>> kids;
  for (auto& k : children_) kids.emplace_back(k.get());
  // A child whose own flag is off was inactive before and stays so. The last test stops the walk
  // where a callback has meanwhile reversed the state.
  for (auto& ref : kids)
    if (Object* k = ref.get(); k && k->activeSelf_ && k->activeInHierarchy() == becameActive)
      k->propagateActivation(becameActive);
}

// The back pointer is set before awake() so that the callback can reach its object. The reference
// c survives awake() adding more components, since growing the vector moves the pointers and not
// the components.
void Object::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  // On an inactive object awake() is put off until propagateActivation first sees the object
  // active.
  if (!activeInHierarchy()) return;
  c.awoken_ = true;
  c.awake();
  if (c.enabled_ && !c.enabledCalled_ && !c.destroying_ && activeInHierarchy()) {
    c.enabledCalled_ = true;
    c.onEnable();
  }
  engine().queueStart(c);
}

bool Object::isDestroying(const Component& c) {
  return c.destroying_;
}

Object* Object::child(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[index].get();
}

int Object::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return -1;
}

void Object::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int from = siblingIndex();
  if (from < 0) return;
  // The index is the final position, counted after removal. With A B C D, moving A to 2 leaves B C
  // D and inserts before D, giving B C A D; the upper clamp, 3, appends.
  index = std::clamp(index, 0, int(list.size()) - 1);
  auto owned = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(owned));
}

Object& Object::addChild(std::string name) {
  auto owned = std::make_unique<Object>(*scene_, std::move(name));
  Object& child = *owned;
  child.parent_ = this;
  // Screen-space layout is inherited: a child of an object with a RectTransform gets one too.
  if (rect_) child.makeRect();
  children_.push_back(std::move(owned));
  return child;
}

// Ownership passes to the caller, who must store the result or the whole subtree is freed. scene_
// still names the old scene afterwards.
std::unique_ptr<Object> Object::detach() {
  if (!parent_) return scene_->takeRoot(*this);
  auto& list = parent_->children_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
  std::unique_ptr<Object> owned = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return owned;
}

void Object::setSceneRecursive(Scene& scene) {
  scene_ = &scene;
  for (auto& c : children_) c->setSceneRecursive(scene);
}

void Object::setParent(Object* newParent, bool worldPositionStays) {
  // Refusing itself and its own descendants keeps the tree free of cycles, in which the walks up
  // the parents would never end.
  if (newParent == parent_ || newParent == this || (newParent && newParent->isChildOf(*this))) return;
  // World values are read before detaching, since afterwards they would be computed from the new
  // parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool was = activeInHierarchy();
  std::unique_ptr<Object> owned = detach();
  if (newParent) {
    parent_ = newParent;
    setSceneRecursive(*newParent->scene_);
    newParent->children_.push_back(std::move(owned));
  } else {
    scene_->adoptRoot(std::move(owned));
  }
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3::one();
    // Divides out the parent's scale per axis: world scale 3 under a parent scale of 2 gives local
    // 1.5. A zero parent axis gives 0 instead of a division by zero.
    localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                   parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                   parentScale.z != 0 ? worldScale.z / parentScale.z : 0};
  }
  bool now = activeInHierarchy();
  if (was != now) propagateActivation(now);
}

// For "A/B" the loop takes part "A", then path "B", then ends. An empty path returns this object.
// Among children of the same name only the first is followed, with no backtracking if the rest of
// the path fails below it.
Object* Object::find(std::string_view path) const {
  const Object* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (auto& c : current->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(current);
}

Object* Object::findDescendant(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Object* o = c->findDescendant(name)) return o;
  }
  return nullptr;
}

std::vector<Object*> Object::childrenNamedLike(std::string_view text) const {
  std::vector<Object*> out;
  for (auto& c : children_)
    if (c->name_.find(text) != std::string::npos) out.push_back(c.get());
  return out;
}

bool Object::isChildOf(const Object& ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

Mat4 Object::localToWorld() const {
  Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
  // The parent matrix stands on the left, so a point gets the local transform first and then each
  // ancestor's in turn.
  return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Object::position() const {
  return parent_ ? parent_->localToWorld().transformPoint(localPosition_) : localPosition_;
}

void Object::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->worldToLocal().transformPoint(world) : world;
}

Quat Object::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Object::setRotation(Quat world) {
  // Solves parent rotation * local = world for the local rotation; normalizing keeps rounding
  // errors from building up.
  localRotation_ = parent_ ? (parent_->rotation().inverse() * world).normalized() : world;
}

Vec3 Object::lossyScale() const {
  return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

RectTransform& Object::makeRect() {
  if (!rect_) rect_ = std::make_unique<RectTransform>();
  return *rect_;
}

void Object::destroy() {
  if (destroyRequested_) return;
  destroyRequested_ = true;
  engine().queueDestroy(*this);
}

void Object::destroyNow() {
  // Set here as well, so that destroyed() is true for children reached by recursion and a
  // destroy() call from a callback queues nothing.
  destroyRequested_ = true;
  // Components and children that the onDestroy calls add go as well: nothing may be freed while it is
  // still registered (a collider with the physics, a camera), so each one gets its last calls.
  for (std::size_t done = 0; done < components_.size();) {
    // Each pass takes only what was added since the last one: with two components whose onDestroy
    // adds a third, the first pass handles indexes 0 and 1, the second index 2.
    std::vector<Ref<Component>> batch;
    for (std::size_t i = done; i < components_.size(); ++i) batch.emplace_back(components_[i].get());
    done = components_.size();
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c || c->destroying_) continue;
      c->destroying_ = true;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
      }
      // A component that never had awake() gets no onDestroy() either.
      if (c->awoken_) c->onDestroy();
      engine().scheduler().stopAll(*c);
      engine().scheduler().cancelAllInvokes(*c);
    }
  }
  for (std::size_t done = 0; done < children_.size();) {
    std::vector<Ref<Object>> batch;
    for (std::size_t i = done; i < children_.size(); ++i) batch.emplace_back(children_[i].get());
    done = children_.size();
    for (auto& ref : batch)
      if (Object* k = ref.get()) k->destroyNow();
  }
}

void Object::dontDestroyOnLoad() {
  if (parent_) {
    engine().log().write("dontDestroyOnLoad needs a root object: '" + name_ + "'");
    return;
  }
  Scene& persistent = engine().persistentScene();
  if (scene_ == &persistent) return;
  // The root is taken while scene_ still points to the old scene, whose list holds it.
  std::unique_ptr<Object> owned = scene_->takeRoot(*this);
  setSceneRecursive(persistent);
  persistent.adoptRoot(std::move(owned));
}

}  // namespace lawh
