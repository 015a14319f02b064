#pragma once

// At creation, stops the first touch from also driving the pointer, so touch handlers receive only
// touches.

#include "engine/component.h"

namespace lawh {

class DisableSimulateMouseAsTouch : public Component {
 public:
  void awake() override;
};

}  // namespace lawh
