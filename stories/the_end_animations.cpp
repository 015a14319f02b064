#include "stories/the_end_animations.h"

#include "platform/skeleton/skeleton_animation.h"

namespace lawh {

void TheEndAnimations::PlayStartAnim() {
  if (!MainAnim) return;
  MainAnim->clearTracks();
  MainAnim->setToSetupPose();
  speed(1);
  renderer(true);
  // Cleared first: after the clear above, a name equal to the last one written would not restart, and
  // a replayed story would show the closing picture frozen.
  set("");
  set("animation");
}

void TheEndAnimations::SetAniToDefaults() {
  set("");
  loop(false);
  speed(0);
  renderer(false);
}

}  // namespace lawh
