/*
 * Clears one input flag at creation; nothing here sets it back.
 */
#include "shell/disable_simulate_mouse_as_touch.h"

#include "engine/engine.h"
#include "engine/input.h"

namespace lawh {

void DisableSimulateMouseAsTouch::awake() {
  engine().input().simulateMouseWithTouches = false;
}

}  // namespace lawh
