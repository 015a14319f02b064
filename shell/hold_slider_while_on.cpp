/*
 * Looks the toggle up once at start, then rewrites the slider's value each frame while it is on,
 * overriding changes made in between.
 */
#include "shell/hold_slider_while_on.h"

#include "engine/controls/slider.h"
#include "engine/controls/toggle.h"
#include "engine/object.h"

namespace lawh {

void HoldSliderWhileOn::start() {
  toggle_ = object().get<Toggle>();
}

void HoldSliderWhileOn::update() {
  Toggle* toggle = toggle_.get();
  Slider* held = slider.get();
  if (toggle && held && toggle->isOn()) held->setValue(num);
}

}  // namespace lawh
