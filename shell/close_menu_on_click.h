#pragma once

// A button (on the same object) that closes the side menu of the object "DropDownList", when there
// is one.

#include "engine/component.h"

namespace lawh {

class CloseMenuOnClick : public Component {
 public:
  static constexpr const char* kMenuObject = "DropDownList";

  void start() override;
  void closeMenu();
};

}  // namespace lawh
