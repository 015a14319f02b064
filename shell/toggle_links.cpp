/*
 * Drives sounds, flags and sliders by polling toggles every frame. These components find the
 * toggle on their own object in start() and do nothing in update() without one; toggleGroupSri
 * instead acts once, on a child.
 */
#include "shell/toggle_links.h"

#include "engine/audio_source.h"
#include "engine/controls/slider.h"
#include "engine/controls/toggle.h"
#include "engine/object.h"

namespace lawh {

void voiceSlcetScr::awake() {
  source_ = &object().add<AudioSource>();
}

void voiceSlcetScr::start() {
  toggle_ = object().get<Toggle>();
}

void voiceSlcetScr::update() {
  Toggle* toggle = toggle_.get();
  if (!toggle) return;
  if (!toggle->isOn()) {
    armed_ = true;
    return;
  }
  AudioSource* source = source_.get();
  if (!armed_ || !clipp || !source) return;
  source->setClip(clipp);
  source->play();
  armed_ = false;
}

void setBoolScr::start() {
  toggle_ = object().get<Toggle>();
  if (Toggle* toggle = toggle_.get()) toggle->setIsOn(false);
}

void setBoolScr::update() {
  // The flag is sent every frame, so a hook wired late still gets the current state.
  if (Toggle* toggle = toggle_.get(); toggle && setAnimatorBool) setAnimatorBool(kFlag, toggle->isOn());
}

void valueScr::start() {
  toggle_ = object().get<Toggle>();
}

void valueScr::update() {
  Toggle* toggle = toggle_.get();
  Slider* slider = slid.get();
  // Any other change to the slider is overwritten until the toggle goes off.
  if (toggle && slider && toggle->isOn()) slider->setValue(num);
}

void toggleGroupSri::start() {
  // The child is looked up when the delay ends; a missing child or one without a toggle is
  // skipped.
  invoke("SwitchOn", kDelaySeconds, [this] {
    Object* child = object().child(Num);
    if (Toggle* toggle = child ? child->get<Toggle>() : nullptr) toggle->setIsOn(true);
  });
}

}  // namespace lawh
