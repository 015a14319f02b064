/*
 * Vertical position 0 is the bottom; an object without a ScrollRect is left alone.
 */
#include "widgets/start_scrolled_to_bottom.h"

#include "engine/controls/scroll_rect.h"
#include "engine/object.h"

namespace lawh {

void StartScrolledToBottom::start() {
  if (ScrollRect* scroll = object().get<ScrollRect>()) scroll->setVerticalNormalizedPosition(0);
}

}  // namespace lawh
