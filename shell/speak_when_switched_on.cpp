/*
 * Polls the toggle every frame and uses armed_ to remember whether the current switched-on period
 * has already been voiced.
 */
#include "shell/speak_when_switched_on.h"

#include "engine/audio_source.h"
#include "engine/controls/toggle.h"
#include "engine/object.h"

namespace lawh {

void SpeakWhenSwitchedOn::awake() {
  source_ = &object().add<AudioSource>();
}

void SpeakWhenSwitchedOn::start() {
  toggle_ = object().get<Toggle>();
}

void SpeakWhenSwitchedOn::update() {
  Toggle* toggle = toggle_.get();
  if (!toggle) return;
  if (!toggle->isOn()) {
    armed_ = true;
    return;
  }
  AudioSource* source = source_.get();
  // Without a clip it stays armed, so a clip set later still plays.
  if (!armed_ || !clip || !source) return;
  source->setClip(clip);
  source->play();
  armed_ = false;
}

}  // namespace lawh
