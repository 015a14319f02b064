#pragma once

// A scroll view: dragging moves `content` inside `viewport` (up and down, sideways, or both), and the
// content keeps to the viewport's edges: on an axis where it is longer than the viewport its ends stay
// at or beyond the viewport's ends; where it is shorter it sits at the top (vertically) or the left.
//
// Movement: Clamped stops the content at its ends; Elastic lets a drag pull it past them against a
// growing resistance and springs it back in about `elasticity` seconds after release. With inertia the
// content keeps the speed of the finger when released and slows down by `decelerationRate` (the part of
// the speed left after one second). A touch in the view stops it.
//
// Drawing and hit-testing of the content are clipped to the viewport (it gets a RectMask).
// verticalNormalizedPosition: 1 shows the top of the content, 0 its bottom; horizontal: 0 the left, 1 the
// right. The content moves by its RectTransform's anchoredPosition; give it its full size (for a list,
// anchors at the top, pivot y 1). The scroll bars, when set, show the part in view every frame.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace lawh {

class Object;
class ScrollBar;

class ScrollRect : public Component, public PointerHandler {
 public:
  enum class Movement { Clamped, Elastic };

  Ref<Object> content;
  Ref<Object> viewport;     // null: this object
  bool vertical = true;     // dragging scrolls up and down
  bool horizontal = false;  // dragging scrolls sideways
  Movement movementType = Movement::Elastic;
  float elasticity = 0.1f;  // seconds
  bool inertia = true;
  float decelerationRate = 0.135f;
  Ref<ScrollBar> verticalScrollbar, horizontalScrollbar;  // may be null

  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float position);
  float horizontalNormalizedPosition() const;
  void setHorizontalNormalizedPosition(float position);
  // Screen pixels per second.
  Vec2 velocity() const { return velocity_; }

  void start() override;
  void update() override;
  // Moves the content for this frame: the spring back, the coasting, a content that grew or shrank.
  void lateUpdate() override;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent&) override { dragging_ = false; }

 private:
  Rect viewRect() const;
  // Screen pixels the content must move (right, up) to be inside its bounds.
  Vec2 outOfBounds() const;
  // Moves the content by `pixels` on screen (right, up when positive).
  void moveContent(Vec2 pixels);
  Vec2 contentPosition() const;  // screen pixels of its bottom-left corner
  void dragTo(Vec2 pointer);
  void release(float dt);
  // This frame's move on one axis after release; `offset` as outOfBounds gives it.
  float releaseAxis(float offset, float& speed, float& spring, float dt) const;
  void showScrollBars();

  bool dragging_ = false;
  Vec2 dragStartContent_;  // the content's anchoredPosition when the drag began
  Vec2 dragStartPointer_;  // screen pixels
  Vec2 velocity_;          // screen pixels per second
  Vec2 springSpeed_;       // of the elastic return, pixels per second
  Vec2 lastPosition_;
};

}  // namespace lawh
