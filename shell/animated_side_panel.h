#pragma once

// A side panel whose animator slides it (boolean "open"); OpenPanel() toggles it. Closing shows
// `spriteopen` on the button and hides the panel's buttons at once; opening shows `spriteclose` and
// the buttons 0.19 s later, once the panel is out. Both play the tap and the slide sounds at 0.7.
// Without a panel or its animator (setAnimatorBool unset) it does nothing.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Object;
class UiImage;
struct Sprite;

class AnimatedSidePanel : public Component {
 public:
  static constexpr float kButtonsDelay = 0.19f;
  static constexpr float kVolume = 0.7f;

  Ref<Object> Panel, BtnPanel;
  std::function<void(std::string_view name, bool value)> setAnimatorBool;  // the panel's animator
  Ref<UiImage> btn;
  std::shared_ptr<Sprite> spriteopen, spriteclose;
  bool open = false;
  AudioClipPtr ClickClip, SlideMenuClip;

  void OpenPanel();
};

}  // namespace lawh
