/*
 * Passes drag events straight to the controller, positions still in screen pixels; without a
 * controller they are dropped.
 */
#include "widgets/slide_area.h"

#include "widgets/circular_list_controller.h"

namespace lawh {

void SlideArea::onBeginDrag(const PointerEvent& e) {
  if (controller) controller->slideBegin(e.position);
}

void SlideArea::onDrag(const PointerEvent& e) {
  if (controller) controller->slideDrag(e.position);
}

void SlideArea::onEndDrag(const PointerEvent&) {
  if (controller) controller->slideEnd();
}

}  // namespace lawh
