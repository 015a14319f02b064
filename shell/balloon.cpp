/*
 * The shared motion and attributes of the balloons, built on position() and area().
 * takeRandomAttributes() draws a fresh balloon, and reRollAtTop() calls it again once the balloon
 * has left the area, so one object serves over and over.
 */
#include "shell/balloon.h"

#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/ui.h"
#include "shell/sound_manager.h"
#include "shell/stars_controller.h"

namespace lawh {

Vec2 Balloon::position() const {
  const RectTransform* rect = object().rect();
  return rect ? rect->anchoredPosition : object().localPosition().xy();
}

void Balloon::setPosition(Vec2 p) {
  // Without a rect the local position is used and its z is kept.
  if (RectTransform* rect = object().rect())
    rect->anchoredPosition = p;
  else
    object().setLocalPosition({p.x, p.y, object().localPosition().z});
}

Vec2 Balloon::area() const {
  const Object* parent = object().parent();
  const auto* spawner = parent ? parent->get<StarsController>() : nullptr;
  return spawner ? Vec2{spawner->CanvasWidth, spawner->CanvasHeight} : Vec2{};
}

UiImage* Balloon::image() const {
  return object().get<UiImage>();
}

void Balloon::takeRandomAttributes() {
  Random& random = engine().random();
  const Vec2 wh = area();
  const float s = random.range(minScale(), maxScale());
  object().setLocalScale({s, s, s});
  StartX = random.range(-wh.x / 2.2f, wh.x / 2.2f);
  // With H = 500 the start lies between -500 and 600; a balloon starting at 500 or above is drawn
  // again by the next reRollAtTop().
  StartY = random.range(-wh.y, wh.y + wh.y / 5);
  // The integer range leaves out its upper end, so the + 1 is what makes kMaxSpeed possible.
  Speed = random.range(kMinSpeed, kMaxSpeed + 1);
  ColorIndex = random.range(0, int(kColors.size()));
  setPosition({StartX, StartY});
  if (UiImage* img = image()) img->color = kColors[ColorIndex];
  // Called last, so a kind can rely on the shared attributes or replace the tint.
  tookAttributes(kColors[ColorIndex]);
}

bool Balloon::reRollAtTop() {
  if (position().y < area().y) return false;
  takeRandomAttributes();
  return true;
}

void Balloon::rise() {
  Vec2 p = position();
  p.y += float(Speed);
  setPosition(p);
}

void Balloon::playPop() {
  SoundManager::Instance(engine()).PlaySound(PopClip, SoundChannel::Effects, kPopVolume);
}

}  // namespace lawh
