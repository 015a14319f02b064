/*
 * Derives y from the game clock, between -6 and 4, and writes it to the anchored position when
 * there is a rectangle, else to the local position.
 */
#include "shell/floating.h"

#include <cmath>

#include "engine/object.h"
#include "engine/ui.h"

namespace lawh {

void Floating::update() {
  if (!StartFloat) return;
  const float y = kAmplitude * std::sin(kAngularRate * float(time().sinceStart)) + kOffset;
  Object& o = object();
  if (RectTransform* rect = o.rect()) {
    rect->anchoredPosition.y = y;
    return;
  }
  Vec3 p = o.localPosition();
  p.y = y;
  o.setLocalPosition(p);
}

}  // namespace lawh
