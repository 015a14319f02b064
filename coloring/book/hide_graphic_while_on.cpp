/*
 * Listens to the Toggle and also applies its present state once at start, so the graphic is right
 * before the first switch.
 */
#include "coloring/book/hide_graphic_while_on.h"

#include "engine/controls/toggle.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace lawh {

void HideGraphicWhileOn::start() {
  Toggle* toggle = object().get<Toggle>();
  if (!toggle) return;
  toggle->onValueChanged.add(*this, &HideGraphicWhileOn::switched);
  switched(toggle->isOn());
}

void HideGraphicWhileOn::switched(bool on) {
  if (UiGraphic* g = graphic.get()) g->setEnabled(!on);
}

}  // namespace lawh
