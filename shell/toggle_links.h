#pragma once

// Small components that tie a toggle to a sound, an animator flag or a slider, and a toggle group to
// its first choice. Each sits on the object of its toggle (or group). Editor fields are filled after
// a component is added, so what happens "at creation" runs at start().

#include <functional>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class AudioSource;
class Slider;
class Toggle;

// Speaks its clip once each time its toggle is switched on: while the toggle is off it re-arms; when it
// is on, armed and has a clip, it plays `clipp` on its own audio source and disarms. It starts armed.
class voiceSlcetScr : public Component {
 public:
  AudioClipPtr clipp;  // editor field
  int num = 0;         // editor field; the component itself does not read it

  void awake() override;  // adds its own audio source
  void start() override;
  void update() override;

 private:
  Ref<Toggle> toggle_;
  Ref<AudioSource> source_;
  bool armed_ = true;
};

// Switches its toggle off at creation, then copies the toggle's state into the animator boolean "enb"
// every frame. The engine has no animator yet: the scene wires `setAnimatorBool` to the one of this
// object (the skeletal animation layer or a tween-driven look).
class setBoolScr : public Component {
 public:
  static constexpr std::string_view kFlag = "enb";

  std::function<void(std::string_view name, bool value)> setAnimatorBool;

  void start() override;
  void update() override;

 private:
  Ref<Toggle> toggle_;
};

// While its toggle is on, holds the slider at `num` every frame.
class valueScr : public Component {
 public:
  Ref<Slider> slid;  // editor field
  float num = 0;     // editor field

  void start() override;
  void update() override;

 private:
  Ref<Toggle> toggle_;
};

// One second after creation, switches on the toggle that is child number `Num` (0-based) of its group.
class toggleGroupSri : public Component {
 public:
  static constexpr float kDelaySeconds = 1.0f;

  int Num = 0;  // editor field

  void start() override;
};

}  // namespace lawh
