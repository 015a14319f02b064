#pragma once

// The colouring book's way out, on a Button: a tap, or the device back key, clears the book's selected
// page and opens `scene`.

#include <string>

#include "engine/component.h"

namespace lawh {

class OpenSceneButton : public Component {
 public:
  std::string scene = "ColoringMain";  // editor field

  void start() override;
  void update() override;
  void open();
};

}  // namespace lawh
