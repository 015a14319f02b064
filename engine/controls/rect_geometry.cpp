/*
 * Finds how many screen pixels one unit covers by walking up from the object to its canvas and
 * multiplying the parents' scales; rectSize() divides the screen rectangle by that and by the
 * object's own scale.
 */
#include "engine/controls/rect_geometry.h"

#include "engine/object.h"
#include "engine/ui.h"

namespace lawh {

Vec2 pixelsPerUnit(const Object& o) {
  const Object* parent = o.parent();
  if (o.get<Canvas>() || !parent || !parent->rect()) {
    const Canvas* own = o.get<Canvas>();
    float s = own ? own->scaleFactor() : 1.0f;
    return {s, s};
  }
  if (const Canvas* canvas = parent->get<Canvas>()) {
    float s = canvas->scaleFactor();
    return {s, s};
  }
  Vec2 above = pixelsPerUnit(*parent);
  Vec3 ps = parent->localScale();
  return {above.x * ps.x, above.y * ps.y};
}

Vec2 rectSize(const Object& o) {
  Rect r = screenRect(o);
  Vec2 ppu = pixelsPerUnit(o);
  Vec3 s = o.get<Canvas>() ? Vec3::one() : o.localScale();
  auto units = [](float pixels, float perUnit, float scale) {
    float d = perUnit * std::fabs(scale);
    // A scale of zero gives size 0 instead of a division by zero.
    return d > 0 ? pixels / d : 0.0f;
  };
  return {units(r.width, ppu.x, s.x), units(r.height, ppu.y, s.y)};
}

}  // namespace lawh
