#pragma once

// A scene: a named set of root objects. The engine keeps the active scene and a persistent scene for
// objects that survive scene loads. Scene recipes (registered by name) build a scene's objects.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lawh {

class Object;
class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }

  // Creates a root object (or a child of `parent`, when given).
  Object& create(std::string name, Object* parent = nullptr);
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

  // Depth-first search by object name; active objects only unless includeInactive.
  Object* find(std::string_view name, bool includeInactive = false) const;
  void findAllWithTag(std::string_view tag, std::vector<Object*>& out) const;
  // Visits every object depth-first in scene order; `visit` returns false to skip the subtree.
  void forEach(const std::function<bool(Object&)>& visit) const;

 private:
  friend class Object;
  friend class Engine;
  std::unique_ptr<Object> takeRoot(Object& root);
  void adoptRoot(std::unique_ptr<Object> root, int index = -1);
  void destroyAll();

  Engine* engine_;
  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
};

using SceneRecipe = std::function<void(Scene&)>;

}  // namespace lawh
