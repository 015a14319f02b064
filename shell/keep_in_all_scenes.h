#pragma once

// Keeps its object alive across scene loads without ever duplicating it: the first object that carries
// `Tag` survives, and a copy placed in a later scene (or in the same scene again) destroys itself.
//
// The check runs at start(), once the scene has filled in `Tag`. The object must be a root object and
// carry `Tag` as its own tag (Object::setTag); the count covers active objects of the loaded scenes.

#include <string>

#include "engine/component.h"

namespace lawh {

class KeepInAllScenes : public Component {
 public:
  std::string Tag;  // editor field: the tag shared by the object and its would-be duplicates

  void start() override;
};

}  // namespace lawh
