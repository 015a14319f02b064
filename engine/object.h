#pragma once

// Scene objects: a named node with a transform, ordered children and components.
//
// Ownership: a Scene owns its root objects, an object owns its children and its components.
// Objects are created through Scene::create or Object::addChild and destroyed with destroy(),
// which takes effect at the end of the frame (children go with their parent).
//
// Transform: local position, rotation (quaternion) and scale relative to the parent; world values are
// computed from the parents on demand. Screen-space objects also carry a RectTransform (see ui.h).
//
// Active flags: activeSelf is the object's own flag; activeInHierarchy also needs every parent active.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace lawh {

class Component;
class Scene;
class Engine;
struct RectTransform;

class Object : public Trackable {
 public:
  static constexpr std::string_view kCloneSuffix = "(Clone)";

  Object(Scene& scene, std::string name);
  ~Object() override;

  // --- identity ---
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }  // 0..31
  void setLayer(int layer) { layer_ = layer; }
  Scene& scene() const { return *scene_; }
  Engine& engine() const;

  // --- activity ---
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // --- hierarchy ---
  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  Object* child(int index) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  Object& addChild(std::string name);
  // Moves this object under `newParent` (nullptr: to the scene root). Keeps its local values, or its
  // world position, rotation and scale when worldPositionStays.
  void setParent(Object* newParent, bool worldPositionStays = false);
  // "Parts/TiksPlaces": a path of child names below this object; nullptr when absent.
  Object* find(std::string_view path) const;
  // Depth-first search of the subtree (this object excluded) for the first object named `name`.
  Object* findDescendant(std::string_view name) const;
  // The direct children whose name contains `text`, in sibling order (inactive ones too).
  std::vector<Object*> childrenNamedLike(std::string_view text) const;
  bool isChildOf(const Object& ancestor) const;

  // --- transform ---
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) { localRotation_ = q; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::euler(degrees); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;  // world
  void setPosition(Vec3 world);
  Quat rotation() const;  // world
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
  Vec3 lossyScale() const;
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().inverse(); }
  Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
  Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

  // Screen-space layout; null for scene objects. makeRect() turns this object into a screen-space one.
  RectTransform* rect() const { return rect_.get(); }
  RectTransform& makeRect();

  // --- components ---
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !isDestroying(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !isDestroying(*c)) out.push_back(t);
    return out;
  }
  // This object first, then its subtree depth-first; inactive objects too when includeInactive.
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = get<T>()) return t;
    for (auto& c : children_)
      if (auto* t = c->getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then its parents.
  template <class T>
  T* getInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- life ---
  // Destroys this object and its subtree at the end of the frame.
  void destroy();
  bool destroyed() const { return destroyRequested_; }
  // Keeps this object (a root object) alive across scene loads.
  void dontDestroyOnLoad();

 private:
  friend class Scene;
  friend class Component;
  friend class Engine;

  void attach(std::unique_ptr<Component> component);
  static bool isDestroying(const Component& c);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : getAll<T>()) out.push_back(t);
    for (auto& c : children_) c->collectInChildren<T>(out, includeInactive);
  }
  void propagateActivation(bool becameActive);
  void setSceneRecursive(Scene& scene);
  void destroyNow();  // onDisable/onDestroy down the subtree; the caller frees the memory
  std::unique_ptr<Object> detach();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  std::unique_ptr<RectTransform> rect_;
};

}  // namespace lawh
