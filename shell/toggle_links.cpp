#include "shell/toggle_links.h"

#include "engine/audio_source.h"
#include "engine/object.h"

namespace lawh {

void voiceSlcetScr::awake() { source_ = &object().add<AudioSource>(); }

void voiceSlcetScr::update() {
  if (!toggle.isOn) return;
  if (!toggle.isOn()) {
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
  if (toggle.setIsOn) toggle.setIsOn(false);
}

void setBoolScr::update() {
  if (toggle.isOn && setAnimatorBool) setAnimatorBool(kFlag, toggle.isOn());
}

void valueScr::update() {
  if (toggle.isOn && slid && toggle.isOn()) slid(num);
}

void toggleGroupSri::start() {
  invoke("SwitchOn", kDelaySeconds, [this] {
    Object* child = object().child(Num);
    if (child && switchOn) switchOn(*child);
  });
}

}  // namespace lawh
