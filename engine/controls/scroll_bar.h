#pragma once

// The bar beside a scroll view that shows how much of the content is in view and where: the scroll
// view sets it every frame, and the bar sizes and places its `handle` inside its own rectangle by the
// handle's anchors along its axis (the handle's other anchors are left as they are).

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Object;

class ScrollBar : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Ref<Object> handle;
  Axis axis = Axis::Vertical;
  bool hideWhenContentFits = true;  // the handle hides while the whole content is in view

  // `size`: the shown part of the content (0..1); `value`: 0 at the content's start (left, bottom) to 1
  // at its end.
  void show(float value, float size);
  float value() const { return value_; }
  float size() const { return size_; }

 private:
  float value_ = 0, size_ = 1;
};

}  // namespace lawh
