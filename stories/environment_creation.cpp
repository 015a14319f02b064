/*
 * Steps two item lists and two background layers left each frame, wrapping them by marker
 * positions read once in start, so moving a marker later changes nothing.
 */
#include "stories/environment_creation.h"

#include "engine/object.h"

namespace lawh {

void EnvironmentCreation::start() {
  if (LeftSideObj) LeftSidePos = LeftSideObj->localPosition();
  if (RightSideObj) RightSidePos = RightSideObj->localPosition();
}

void EnvironmentCreation::update() {
  if (StopParallax) return;
  moveItems(ThingsToMove_1, kNearStep);
  moveItems(ThingsToMove_2, kFarStep);
  if (BGLayers.size() > 0 && BGLayers[0]) moveLayer(*BGLayers[0], Speed);
  if (BGLayers.size() > 1 && BGLayers[1]) moveLayer(*BGLayers[1], kSecondLayerStep);
}

void EnvironmentCreation::moveItems(const std::vector<Ref<Object>>& items, float step) const {
  for (const Ref<Object>& item : items) {
    if (!item) continue;
    Vec3 p = item->localPosition();
    p.x -= step;
    // Shifting keeps the overshoot, and so the spacing: with the marker at -10, -10.01 becomes
    // 9.99.
    if (p.x < LeftSidePos.x) p.x += kItemWrap;
    item->setLocalPosition(p);
  }
}

void EnvironmentCreation::moveLayer(Object& layer, float step) const {
  Vec3 p = layer.localPosition();
  p.x -= step;
  // A layer gets a fixed x instead: a right marker at 12 puts it at 14.
  if (p.x < LeftSidePos.x) p.x = RightSidePos.x + kLayerBeyondRight;
  layer.setLocalPosition(p);
}

}  // namespace lawh
