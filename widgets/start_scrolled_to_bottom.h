#pragma once

// On a scroll view: starts it scrolled to the bottom, so the newest entries at the end of a list show
// first.

#include "engine/component.h"

namespace lawh {

class StartScrolledToBottom : public Component {
 public:
  void start() override;
};

}  // namespace lawh
