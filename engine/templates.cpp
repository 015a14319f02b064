/*
 * Builds an object tree by running the recipe registered under a name, then adds the clone suffix
 * to the root's name only; stripCloneSuffix() takes one such suffix off again.
 */
#include "engine/templates.h"

#include "engine/log.h"
#include "engine/object.h"

namespace lawh {

Object* Templates::instantiate(std::string_view name, Scene& scene, Object* parent) {
  auto it = recipes_.find(name);
  if (it == recipes_.end()) {
    log_.write("unknown template '" + std::string(name) + "'");
    return nullptr;
  }
  Object& root = it->second(scene, parent);
  root.setName(root.name() + std::string(Object::kCloneSuffix));
  return &root;
}

std::string stripCloneSuffix(std::string_view name) {
  if (name.ends_with(Object::kCloneSuffix)) name.remove_suffix(Object::kCloneSuffix.size());
  return std::string(name);
}

}  // namespace lawh
