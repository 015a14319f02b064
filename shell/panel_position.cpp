/*
 * Reads, writes and animates a panel's x through one pair of functions, so callers need not know
 * which kind of object they slide.
 */
#include "shell/panel_position.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace lawh {

float panelX(const Object& panel) {
  if (const RectTransform* r = panel.rect()) return r->anchoredPosition.x;
  return panel.localPosition().x;
}

void setPanelX(Object& panel, float x) {
  if (RectTransform* r = panel.rect()) {
    r->anchoredPosition.x = x;
    return;
  }
  Vec3 p = panel.localPosition();
  p.x = x;
  panel.setLocalPosition(p);
}

Tween& slidePanelX(Object& panel, float to, float seconds, Ease ease) {
  // Both lambdas hold this raw pointer, so they are valid only while the panel exists.
  Object* target = &panel;
  return panel.engine()
      .tweens()
      .to(
          panel, [target] { return panelX(*target); }, [target](float x) { setPanelX(*target, x); }, to,
          seconds)
      .setEase(ease);
}

}  // namespace lawh
