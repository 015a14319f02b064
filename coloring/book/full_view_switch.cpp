/*
 * Passes each change of the object's Toggle on to the canvas as its full-view state; without a
 * Toggle nothing is registered.
 */
#include "coloring/book/full_view_switch.h"

#include "coloring/book/coloring_canvas.h"
#include "engine/controls/toggle.h"
#include "engine/object.h"

namespace lawh {

void FullViewSwitch::start() {
  if (Toggle* toggle = object().get<Toggle>()) toggle->onValueChanged.add(*this, &FullViewSwitch::switched);
}

void FullViewSwitch::switched(bool on) {
  if (ColoringCanvas* c = canvas.get()) c->setFullView(on);
}

}  // namespace lawh
