#pragma once

// A horizontal slider. Pressing it or dragging along it sets the value from the finger's place on the
// track (the rectangle of the handle's or the fill's parent, else the slider's own). The fill rectangle
// spans from the start of the track to the value and the handle sits at the value, by their anchors.

#include "engine/controls/selectable.h"
#include "engine/controls/ui_event.h"

namespace lawh {

class Object;

enum class SliderDirection { LeftToRight, RightToLeft };

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;  // values are rounded to whole numbers
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<Object> fillRect;    // may be null
  Ref<Object> handleRect;  // may be null
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to [minValue, maxValue] (and rounded for wholeNumbers); calls the listeners on a change.
  void setValue(float value);
  void setValueWithoutNotify(float value);
  // The value as a fraction 0..1 of the range.
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(lerp(minValue, maxValue, t)); }

  void start() override;
  void onPointerDown(const PointerEvent& e) override;
  void onBeginDrag(const PointerEvent& e) override { follow(e); }
  void onDrag(const PointerEvent& e) override { follow(e); }
  void onEndDrag(const PointerEvent&) override {}

 private:
  void set(float value, bool notify);
  float constrain(float value) const;
  void follow(const PointerEvent& e);
  void showValue();
  Rect track() const;

  float value_ = 0;
};

}  // namespace lawh
