/*
 * Sets full alpha before starting the fade, and deactivates the object when it ends; without a
 * graphic the object stays active.
 */
#include "shell/fade_out_screen.h"

#include "engine/object.h"
#include "engine/tween.h"
#include "shell/fade.h"

namespace lawh {

void FadeOutScreen::awake() {
  Object& o = object();
  setShownAlpha(o, 1);
  if (Tween* fade = fadeShown(o, 0, kSeconds))
    fade->onComplete(o, [](Object& faded) { faded.setActive(false); });
}

}  // namespace lawh
