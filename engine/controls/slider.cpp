/*
 * Maps a pointer's place on the track to a value, and the value back to the anchors of the fill
 * and handle. Changes after start pass through set(), which constrains the value, redraws and then
 * notifies, so listeners see the finished state.
 */
#include "engine/controls/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"

namespace lawh {

void Slider::setValue(float value) {
  set(value, true);
}

void Slider::setValueWithoutNotify(float value) {
  set(value, false);
}

float Slider::constrain(float value) const {
  // Ordering the bounds lets minValue exceed maxValue; std::clamp requires low not above high.
  value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(value) : value;
}

void Slider::start() {
  // The range may have been set after the value.
  value_ = constrain(value_);
  showValue();
}

void Slider::set(float value, bool notify) {
  value = constrain(value);
  // Compared after constraining, so dragging within one whole number calls no listener.
  if (value == value_) return;
  value_ = value;
  showValue();
  if (notify) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0;
  return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  follow(e);
}

void Slider::follow(const PointerEvent& e) {
  if (!interactable) return;
  Rect r = track();
  if (r.width <= 0) return;
  float t = clamp01((e.position.x - r.x) / r.width);
  setNormalizedValue(direction == SliderDirection::RightToLeft ? 1 - t : t);
}

Rect Slider::track() const {
  // The handle's parent is preferred over the fill's.
  for (const Ref<Object>* part : {&handleRect, &fillRect})
    if (Object* o = part->get(); o && o->parent() && o->parent()->rect()) return screenRect(*o->parent());
  return screenRect(object());
}

void Slider::showValue() {
  float t = normalizedValue();
  bool ltr = direction == SliderDirection::LeftToRight;
  if (Object* fill = fillRect.get(); fill && fill->rect()) {
    RectTransform& r = *fill->rect();
    // For right to left the fill grows from the right: t = 0.25 spans 0.75 to 1.
    r.anchorMin.x = ltr ? 0 : 1 - t;
    r.anchorMax.x = ltr ? t : 1;
  }
  if (Object* handle = handleRect.get(); handle && handle->rect()) {
    RectTransform& r = *handle->rect();
    r.anchorMin.x = r.anchorMax.x = ltr ? t : 1 - t;
  }
}

}  // namespace lawh
