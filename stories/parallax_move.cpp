/*
 * Scrolls layers left and wraps each on its own, against the left marker's position read once in
 * start(); moving the marker later changes nothing.
 */
#include "stories/parallax_move.h"

#include "engine/collider.h"
#include "engine/object.h"

namespace lawh {

void ParallaxMove::start() {
  Move = true;
  if (LeftSideTrans) LeftSidePos = LeftSideTrans->localPosition();
  if (RightSideTrans) RightSidePos = RightSideTrans->localPosition();
}

void ParallaxMove::update() {
  if (!Move) return;
  for (const Ref<Object>& layer : Layers) {
    if (!layer) continue;
    Vec3 p = layer->localPosition();
    p.x -= Displacement;
    // With the marker at 0 and a collider 20 wide, a layer reaching -50.01 lands at 9.99.
    if (p.x < LeftSidePos.x - kLeftMargin)
      if (auto* box = layer->get<BoxCollider2D>()) p.x += kWrapWidths * box->size.x;
    layer->setLocalPosition(p);
  }
}

}  // namespace lawh
