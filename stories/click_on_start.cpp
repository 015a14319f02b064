/*
 * Passes a touch on to StartStory, if NavWithFlip is set.
 */
#include "stories/click_on_start.h"

#include "stories/navigate_with_flip.h"

namespace lawh {

void ClickOnStart::onTouchDown() {
  if (NavWithFlip) NavWithFlip->StartStory();
}

}  // namespace lawh
