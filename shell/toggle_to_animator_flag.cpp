/*
 * Mirrors a toggle into an animator flag by polling it; frames without a toggle or a hook are
 * skipped.
 */
#include "shell/toggle_to_animator_flag.h"

#include "engine/controls/toggle.h"
#include "engine/object.h"

namespace lawh {

void ToggleToAnimatorFlag::start() {
  toggle_ = object().get<Toggle>();
  if (Toggle* toggle = toggle_.get()) toggle->setIsOn(false);
}

void ToggleToAnimatorFlag::update() {
  if (Toggle* toggle = toggle_.get(); toggle && setAnimatorBool) setAnimatorBool(kFlag, toggle->isOn());
}

}  // namespace lawh
