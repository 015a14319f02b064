/*
 * Flips one flag and brings the animator, the button's picture and the panel's buttons in line
 * with it, then plays both sounds.
 */
#include "shell/animated_side_panel.h"

#include "engine/controls/image.h"
#include "engine/object.h"
#include "shell/sound_manager.h"

namespace lawh {

void AnimatedSidePanel::OpenPanel() {
  if (!Panel || !setAnimatorBool) return;
  const bool wasOpen = open;
  open = !open;
  setAnimatorBool("open", open);
  UiImage* image = btn.get();
  if (wasOpen) {
    if (image) image->sprite = spriteopen;
    // Closing within 0.19 s of opening leaves the delayed call pending; uncancelled, it would show
    // the buttons on a closed panel.
    cancelInvoke("showButtons");
    if (Object* buttons = BtnPanel.get()) buttons->setActive(false);
  } else {
    if (image) image->sprite = spriteclose;
    invoke("showButtons", kButtonsDelay, [this] {
      if (Object* buttons = BtnPanel.get()) buttons->setActive(true);
    });
  }
  SoundManager& sound = SoundManager::Instance(engine());
  sound.PlaySound(ClickClip, SoundChannel::Clicks, kVolume);
  sound.PlaySound(SlideMenuClip, SoundChannel::Effects, kVolume);
}

}  // namespace lawh
