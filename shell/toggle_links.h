#pragma once

// Small components that tie a toggle to a sound, an animator flag or a slider.
//
// The engine has no Toggle, Slider or Animator control yet, so each component sees the control it
// works with through the few calls it makes (ToggleLink, std::function fields), which the scene wires
// to the real control on the same object. Editor fields are filled after a component is added, so
// what happens "at creation" runs at start().

#include <functional>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class AudioSource;
class Object;

// A toggle as these components use it.
struct ToggleLink {
  std::function<bool()> isOn;
  std::function<void(bool)> setIsOn;
};

// Speaks its clip once each time its toggle is switched on: while the toggle is off it re-arms; when it
// is on, armed and has a clip, it plays `clipp` on its own audio source and disarms. It starts armed.
class voiceSlcetScr : public Component {
 public:
  ToggleLink toggle;    // the toggle of this object
  AudioClipPtr clipp;   // editor field
  int num = 0;          // editor field; the component itself does not read it

  void awake() override;  // adds its own audio source
  void update() override;

 private:
  Ref<AudioSource> source_;
  bool armed_ = true;
};

// Mirrors its toggle into the animator boolean "enb" every frame; switches the toggle off at creation.
class setBoolScr : public Component {
 public:
  static constexpr std::string_view kFlag = "enb";

  ToggleLink toggle;
  std::function<void(std::string_view name, bool value)> setAnimatorBool;  // the animator of this object

  void start() override;
  void update() override;
};

// While its toggle is on, holds the slider at `num` every frame.
class valueScr : public Component {
 public:
  ToggleLink toggle;
  std::function<void(float)> slid;  // editor field: the slider, through its value setter
  float num = 0;                    // editor field

  void update() override;
};

// One second after creation, switches on the toggle that is child number `Num` (0-based) of its group.
class toggleGroupSri : public Component {
 public:
  static constexpr float kDelaySeconds = 1.0f;

  int Num = 0;  // editor field
  // Switches on the toggle of a child object of the group.
  std::function<void(Object& toggleObject)> switchOn;

  void start() override;
};

}  // namespace lawh
