/*
 * Places the content from three sources: a drag, a spring back past an end, and coasting.
 * Distances are measured in screen pixels and turned into anchoredPosition units only when the
 * content is written. Drag events place it directly; lateUpdate then either runs the release
 * motion or, during a drag, measures the speed that coasting will start from. It ends by storing
 * the position for the next frame's measurement and updating the scroll bars, so both include this
 * frame's move.
 */
#include "engine/controls/scroll_rect.h"

#include <cmath>

#include "engine/controls/rect_geometry.h"
#include "engine/controls/rect_mask.h"
#include "engine/controls/scroll_bar.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"

namespace lawh {

namespace {

constexpr float kStopSpeed = 1;  // pixels per second below which coasting ends

float top(const Rect& r) {
  return r.y + r.height;
}
float right(const Rect& r) {
  return r.x + r.width;
}

// Pixels to move a content of [low, high] on one axis into a view of [viewLow, viewHigh]; a shorter
// content goes to `shortAtHigh` ? the view's high end : its low end.
float intoView(float low, float high, float viewLow, float viewHigh, bool shortAtHigh) {
  // A content of [0, 50] in a view of [0, 100] moves by 50 with shortAtHigh and by 0 without it.
  if (high - low <= viewHigh - viewLow) return shortAtHigh ? viewHigh - high : viewLow - low;
  // A longer content can leave a gap at only one end at a time, so the first gap found is the
  // whole answer.
  if (low > viewLow) return viewLow - low;
  if (high < viewHigh) return viewHigh - high;
  return 0;
}

// How far past its end a drag shows content pulled `overshoot` pixels past it: less and less the further.
float rubberBand(float overshoot, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result keeps the sign of `overshoot` and stays below viewSize: 100 pixels in a view of 400
  // give (1 - 1 / 1.1375) * 400, about 48.
  return (1 - 1 / (std::fabs(overshoot) * 0.55f / viewSize + 1)) * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `offset` towards 0 over about `smoothTime` seconds; `speed` carries on.
float springBack(float offset, float& speed, float smoothTime, float dt) {
  // The lower limit keeps a smoothTime of 0 from dividing by zero.
  const float omega = 2 / std::max(smoothTime, 1e-4f), x = omega * dt;
  // A polynomial approximation of exp(-x), which stays stable on long frames.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float pull = (speed + omega * offset) * dt;
  speed = (speed - omega * pull) * decay;
  return (offset + pull) * decay;
}

float normalized(float low, float viewLow, float hidden) {
  // With 600 pixels hidden, a low edge 600 below the view's gives 1 and one level with it gives 0.
  return hidden <= 0 ? 0 : clamp01((viewLow - low) / hidden);
}

}  // namespace

Rect ScrollRect::viewRect() const {
  const Object* view = viewport.get();
  return screenRect(view ? *view : object());
}

void ScrollRect::start() {
  Object& view = viewport ? *viewport : object();
  if (!view.get<RectMask>()) view.add<RectMask>();
  // Gives the first speed measurement a real starting point instead of the origin.
  lastPosition_ = contentPosition();
}

Vec2 ScrollRect::contentPosition() const {
  const Object* c = content.get();
  if (!c || !c->rect()) return {};
  Rect r = screenRect(*c);
  return {r.x, r.y};
}

Vec2 ScrollRect::outOfBounds() const {
  const Object* c = content.get();
  if (!c || !c->rect()) return {};
  Rect v = viewRect(), r = screenRect(*c);
  // A short content rests at the left horizontally but at the top vertically, hence the different
  // last arguments.
  return {intoView(r.x, right(r), v.x, right(v), false), intoView(r.y, top(r), v.y, top(v), true)};
}

float ScrollRect::verticalNormalizedPosition() const {
  const Object* c = content.get();
  if (!c || !c->rect()) return 0;
  Rect view = viewRect(), r = screenRect(*c);
  // A content that fits rests at the top, which is position 1; the horizontal getter returns 0 for
  // its left edge.
  if (r.height <= view.height) return 1;
  return normalized(r.y, view.y, r.height - view.height);
}

float ScrollRect::horizontalNormalizedPosition() const {
  const Object* c = content.get();
  if (!c || !c->rect()) return 0;
  Rect view = viewRect(), r = screenRect(*c);
  if (r.width <= view.width) return 0;
  return normalized(r.x, view.x, r.width - view.width);
}

void ScrollRect::setVerticalNormalizedPosition(float position) {
  const Object* c = content.get();
  if (!c || !c->rect()) return;
  Rect view = viewRect(), r = screenRect(*c);
  float hidden = r.height - view.height;
  // Otherwise leftover coasting or spring speed would carry the content away from the requested
  // place.
  velocity_.y = springSpeed_.y = 0;
  if (hidden <= 0) return moveContent({0, top(view) - top(r)});
  // With a view of [0, 400] and a content 1000 high, position 1 puts the low edge at -600, so the
  // tops meet at 400.
  moveContent({0, view.y - clamp01(position) * hidden - r.y});
}

void ScrollRect::setHorizontalNormalizedPosition(float position) {
  const Object* c = content.get();
  if (!c || !c->rect()) return;
  Rect view = viewRect(), r = screenRect(*c);
  float hidden = r.width - view.width;
  velocity_.x = springSpeed_.x = 0;
  if (hidden <= 0) return moveContent({view.x - r.x, 0});
  moveContent({view.x - clamp01(position) * hidden - r.x, 0});
}

void ScrollRect::moveContent(Vec2 pixels) {
  Object* c = content.get();
  if (!c || !c->rect() || (pixels.x == 0 && pixels.y == 0)) return;
  Vec2 perUnit = pixelsPerUnit(*c);
  // An axis with no pixels per unit cannot be converted, so it is left alone instead of dividing
  // by zero.
  if (perUnit.x != 0) c->rect()->anchoredPosition.x += pixels.x / perUnit.x;
  if (perUnit.y != 0) c->rect()->anchoredPosition.y += pixels.y / perUnit.y;
}

void ScrollRect::update() {
  Input& in = engine().input();
  // Clearing the speeds ends coasting, but content past an end still returns, since its offset
  // drives the spring.
  if (in.pointerDown() && viewRect().contains(in.pointerPosition())) velocity_ = springSpeed_ = {};
}

void ScrollRect::lateUpdate() {
  const float dt = time().unscaledDelta;
  // Must come before the position is read, so that lastPosition_ already includes the release
  // motion.
  if (!dragging_) release(dt);
  const Vec2 now = contentPosition();
  if (dragging_ && dt > 0) {
    // Smoothed, so one uneven frame does not fling the list.
    Vec2 frameSpeed{(now.x - lastPosition_.x) / dt, (now.y - lastPosition_.y) / dt};
    // The weight grows with the frame's length: about 0.17 at 60 frames per second, and 1 from 0.1
    // seconds up, where the new speed replaces the old.
    float t = std::min(1.0f, dt * 10);
    velocity_ = {lerp(velocity_.x, frameSpeed.x, t), lerp(velocity_.y, frameSpeed.y, t)};
  }
  lastPosition_ = now;
  showScrollBars();
}

void ScrollRect::release(float dt) {
  const Vec2 out = outOfBounds();
  moveContent({releaseAxis(out.x, velocity_.x, springSpeed_.x, dt),
               releaseAxis(out.y, velocity_.y, springSpeed_.y, dt)});
}

float ScrollRect::releaseAxis(float offset, float& speed, float& spring, float dt) const {
  if (offset != 0 && movementType == Movement::Elastic && dt > 0) {
    // The content sits `-offset` from where it belongs; the spring takes that distance to nothing.
    speed = 0;
    float left = springBack(-offset, spring, elasticity, dt);
    // The move is the full offset less what remains: with offset 30 and left -28.7 the content
    // moves 1.3. Below a tenth of a pixel it snaps into place.
    if (std::fabs(left) >= 0.1f) return offset + left;
    spring = 0;
    return offset;
  }
  spring = 0;
  // Clamped content goes the whole way back in one frame and loses its speed.
  if (offset != 0) {
    speed = 0;
    return offset;
  }
  if (!inertia || !(dt > 0)) {
    speed = 0;
    return 0;
  }
  // The power makes the slowdown independent of frame rate: 0.135 leaves about 0.967 of the speed
  // after a sixtieth of a second.
  speed *= std::pow(decelerationRate, dt);
  if (std::fabs(speed) < kStopSpeed) speed = 0;
  return speed * dt;
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
  Object* c = content.get();
  // Leaving dragging_ unset here makes the onDrag calls that follow do nothing.
  if ((!vertical && !horizontal) || !c || !c->rect()) return;
  dragging_ = true;
  velocity_ = springSpeed_ = {};
  dragStartContent_ = c->rect()->anchoredPosition;
  // From where the finger went down, so the content stays under it.
  dragStartPointer_ = e.pressPosition;
  // Applies at once the distance covered between the press and the start of the drag.
  onDrag(e);
}

void ScrollRect::onDrag(const PointerEvent& e) {
  if (dragging_) dragTo(e.position);
}

void ScrollRect::dragTo(Vec2 pointer) {
  Object* c = content.get();
  if (!c || !c->rect()) return;
  Vec2 perUnit = pixelsPerUnit(*c);
  RectTransform& r = *c->rect();
  // Computed from the drag's start, not from the last position, so the corrections below do not
  // add up from event to event.
  if (horizontal && perUnit.x != 0)
    r.anchoredPosition.x = dragStartContent_.x + (pointer.x - dragStartPointer_.x) / perUnit.x;
  if (vertical && perUnit.y != 0)
    r.anchoredPosition.y = dragStartContent_.y + (pointer.y - dragStartPointer_.y) / perUnit.y;
  const Vec2 out = outOfBounds();
  const Rect view = viewRect();
  // Pulled past an end, the content follows the finger less and less.
  const bool elastic = movementType == Movement::Elastic;
  // `out` would bring the content fully back; subtracting the rubber band leaves part of the pull
  // visible. For out.y = -100 in a view 400 high, it moves by about -52 and stays 48 past its end.
  moveContent({out.x - (elastic && horizontal ? rubberBand(out.x, view.width) : 0),
               out.y - (elastic && vertical ? rubberBand(out.y, view.height) : 0)});
}

void ScrollRect::showScrollBars() {
  const Object* c = content.get();
  if (!c || !c->rect()) return;
  const Rect view = viewRect(), r = screenRect(*c);
  if (ScrollBar* bar = verticalScrollbar.get())
    bar->show(verticalNormalizedPosition(), r.height > 0 ? view.height / r.height : 1);
  if (ScrollBar* bar = horizontalScrollbar.get())
    bar->show(horizontalNormalizedPosition(), r.width > 0 ? view.width / r.width : 1);
}

}  // namespace lawh
