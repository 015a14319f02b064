#pragma once

// A vertical scroll view: dragging moves `content` up and down inside `viewport`, and the content is
// kept clamped so it never leaves a gap: its top stays at or above the viewport's top and its bottom
// at or below the viewport's bottom (content shorter than the viewport sits at the top).
//
// verticalNormalizedPosition: 1 shows the top of the content, 0 its bottom. The content is moved by
// its RectTransform's anchoredPosition; give it its full height (e.g. anchors at the top, pivot y 1).
// Drawing and hit-testing are not clipped to the viewport here.

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace lawh {

class Object;

class ScrollRect : public Component, public PointerHandler {
 public:
  Ref<Object> content;
  Ref<Object> viewport;  // null: this object
  bool vertical = true;  // false: dragging does not scroll

  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float position);

  // The content may have grown or shrunk since the last frame.
  void lateUpdate() override { clamp(); }
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent&) override { dragging_ = false; }

 private:
  Rect viewRect() const;
  // Moves the content by `pixels` on screen (up when positive).
  void moveContent(float pixels);
  void clamp();

  bool dragging_ = false;
  float dragStartY_ = 0;         // the content's anchoredPosition.y when the drag began
  float dragStartPointerY_ = 0;  // screen pixels
};

}  // namespace lawh
