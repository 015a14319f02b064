#pragma once

// One second after creation, switches on the toggle that is child number `Num` (0-based) of its
// object (a toggle group's).

#include "engine/component.h"

namespace lawh {

class SelectToggleAfterDelay : public Component {
 public:
  static constexpr float kDelaySeconds = 1.0f;

  int Num = 0;  // editor field

  void start() override;
};

}  // namespace lawh
