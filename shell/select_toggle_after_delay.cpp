/*
 * Schedules the switch-on of one child's toggle; a null child or one without a Toggle is skipped.
 */
#include "shell/select_toggle_after_delay.h"

#include "engine/controls/toggle.h"
#include "engine/object.h"

namespace lawh {

void SelectToggleAfterDelay::start() {
  invoke("SwitchOn", kDelaySeconds, [this] {
    Object* child = object().child(Num);
    if (Toggle* toggle = child ? child->get<Toggle>() : nullptr) toggle->setIsOn(true);
  });
}

}  // namespace lawh
