/*
 * Takes the tighter of the width and height ratios, capped at 1, as the scale for both axes.
 */
#include "engine/controls/shrink_to_fit.h"

#include <algorithm>

#include "engine/controls/rect_geometry.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace lawh {

float ShrinkToFit::fittedScale() const {
  const RectTransform* own = object().rect();
  const Object* parent = object().parent();
  if (!own || !parent || !parent->rect()) return 1;
  const Vec2 room = rectSize(*parent);
  const Vec2 size = own->sizeDelta;
  float scale = 1;
  // A width of 1200 in a parent of 1000 with padding 50 gives 900 / 1200 = 0.75.
  if (size.x > 0) scale = std::min(scale, (room.x - 2 * padding.x) / size.x);
  if (size.y > 0) scale = std::min(scale, (room.y - 2 * padding.y) / size.y);
  // Padding wider than the parent gives 0, not a mirrored object.
  return std::max(scale, 0.0f);
}

void ShrinkToFit::fit() {
  const float s = fittedScale();
  object().setLocalScale({s, s, 1});
}

}  // namespace lawh
