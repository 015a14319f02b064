/*
 * Scrolls the object's ScrollRect, if it has one, to the bottom at start.
 */
#include "widgets/scroll_lower_scr.h"

#include "engine/controls/scroll_rect.h"
#include "engine/object.h"

namespace lawh {

void scrollLowerScr::start() {
  if (ScrollRect* scroll = object().get<ScrollRect>()) scroll->setVerticalNormalizedPosition(0);
}

}  // namespace lawh
