#pragma once

// Small look-ups over an object's children that skip children already being destroyed (a destroy
// takes effect at the end of the frame, and the tracing engine often removes objects and makes new
// ones with the same names in one frame).

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace lawh {

inline bool nameContains(const Object& o, std::string_view part) {
  return o.name().find(part) != std::string::npos;
}

// The live direct children of `parent`, in order.
inline std::vector<Object*> liveChildren(const Object& parent) {
  std::vector<Object*> out;
  for (auto& c : parent.children())
    if (!c->destroyed()) out.push_back(c.get());
  return out;
}

// The first live child named `name`, or nullptr.
inline Object* liveChild(const Object& parent, std::string_view name) {
  for (auto& c : parent.children())
    if (!c->destroyed() && c->name() == name) return c.get();
  return nullptr;
}

// A live object at a path of child names ("Movable/Obj") below `root`, or nullptr.
inline Object* livePath(const Object& root, std::string_view path) {
  const Object* current = &root;
  while (current && !path.empty()) {
    auto slash = path.find('/');
    current = liveChild(*current, path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(current);
}

// Destroys the children of `parent` whose name contains `part`.
inline void removeChildrenContaining(const Object& parent, std::string_view part) {
  for (Object* c : liveChildren(parent))
    if (nameContains(*c, part)) c->destroy();
}

// The number after the first "_" of a marker's name ("tik_3" -> 3, "tikdot_5" -> 5); 0 without one.
inline int numberAfterUnderscore(std::string_view name) {
  auto underscore = name.find('_');
  if (underscore == std::string_view::npos) return 0;
  int n = 0;
  std::string_view digits = name.substr(underscore + 1);
  std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return n;
}

template <class T>
T* componentAt(const Object& root, std::string_view path) {
  Object* o = livePath(root, path);
  return o ? o->get<T>() : nullptr;
}

}  // namespace lawh
