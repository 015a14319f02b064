/*
 * Steps the strip on release, while a press changes only the arrow's own look. The object's name
 * picks the direction, and any name but "Right" counts as left.
 */
#include "shell/menu_strip_arrow.h"

#include <cmath>

#include "engine/object.h"
#include "engine/render/sprite_renderer.h"

namespace lawh {

namespace {

constexpr float kRightEnd = -28, kRightJump = 0;
constexpr float kLeftEnd = 8, kLeftJump = -20;
// Strip positions come from sums of editor steps: compare them to the ends within this.
constexpr float kTolerance = 1e-4f;

}  // namespace

// Each arrow wraps at its own end only. With a step of -4, "Right" takes the strip from -24 to
// -28, and the next release puts it at 0.
float MenuStripArrow::nextStripX(float x, bool isRightArrow, float forward) {
  if (isRightArrow && std::abs(x - kRightEnd) < kTolerance) return kRightJump;
  if (!isRightArrow && std::abs(x - kLeftEnd) < kTolerance) return kLeftJump;
  return x + forward;
}

// A null sprite leaves the current picture in place.
void MenuStripArrow::show(const std::shared_ptr<Sprite>& sprite) {
  if (auto* renderer = object().get<SpriteRenderer>(); renderer && sprite) renderer->sprite = sprite;
}

void MenuStripArrow::onTouchDown() {
  object().setLocalScale({kPressedScale, kPressedScale, kPressedScale});
  show(down);
}

void MenuStripArrow::onTouchUp() {
  object().setLocalScale(Vec3::one());
  show(up);
  Object* strip = Menu.get();
  if (!strip) return;
  const float x = nextStripX(strip->localPosition().x, object().name() == "Right", Forward);
  strip->setLocalPosition({x, kStripY, 0});
}

}  // namespace lawh
