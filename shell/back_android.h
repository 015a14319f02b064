#pragma once

// The device back key of a scene that leads to one fixed scene: the key loads ParentLevelName at
// once (a plain load, no loading screen), or quits the app when the name is "Quit". Back() loads the
// scene too, for a button.

#include <string>
#include <string_view>

#include "engine/component.h"

namespace lawh {

class BackAndroid : public Component {
 public:
  static constexpr std::string_view kQuit = "Quit";

  std::string ParentLevelName;  // editor field: a scene name, or "Quit"

  void update() override;
  void Back();
};

}  // namespace lawh
