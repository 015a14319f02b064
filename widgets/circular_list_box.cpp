/*
 * Moves one box in per-frame steps. setSlidingDistance sets up a coast, update spends it, and
 * finishSliding ends it, jumps the remainder or starts the centring coast. Each move ends in
 * setPosition, which keeps position and scale in step. Until start has taken the track from the
 * controller, moves are ignored and a coast that was set up waits.
 */
#include "widgets/circular_list_box.h"

#include "engine/controls/button.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "widgets/circular_list_controller.h"

namespace lawh {

namespace {

// The engine's vector equality: closer than this counts as equal.
constexpr float kVectorTolerance = 1e-5f;
// A horizontal list shows the caption of the box at this scale only (the exactly centred one).
constexpr float kCaptionScale = 1.1f;

}  // namespace

void CircularListBox::start() {
  // Without a controller started_ stays false, so the box is neither placed nor moved.
  if (!controller) return;
  // This is a copy: a track changed later in the controller would not reach the box.
  track_ = controller->track();
  originalLocalScale_ = object().localScale();
  object().makeRect();
  started_ = true;
  initialPosition(listBoxID);
}

void CircularListBox::initialPosition(int id) {
  if (!started_) return;
  setPosition(track_.initialPosition(id));
}

Vec2 CircularListBox::position() const {
  RectTransform* rect = object().rect();
  return rect ? rect->anchoredPosition : Vec2{};
}

void CircularListBox::setPosition(Vec2 p) {
  object().makeRect().anchoredPosition = p;
  const float s = track_.scaleAt(p);
  const Vec3 scale = originalLocalScale_ * s;
  object().setLocalScale(scale);
  if (track_.alignment != Alignment::HORIZONTAL) return;
  if (Object* caption = object().find("contentBox")) {
    const Vec3 off = scale - Vec3{kCaptionScale, kCaptionScale, kCaptionScale};
    // Compares squared lengths, which avoids a square root. With an original scale of 1 and a
    // scaleFactor of 0.1, the middle box reaches 1 + 0.1 = 1.1 and shows its caption.
    caption->setActive(off.x * off.x + off.y * off.y + off.z * off.z < kVectorTolerance * kVectorTolerance);
  }
}

void CircularListBox::updatePosition(Vec2 delta) {
  if (!started_) return;
  setPosition(track_.wrap(position() + track_.alongOnly(delta)));
}

void CircularListBox::setSlidingDistance(Vec2 distance, int frames) {
  const float speed = controller ? controller->slidingSpeed : 0.1f;
  slidingDistanceLeft_ = distance;
  slidingFramesLeft_ = frames;
  // At speed 0.1 a distance of 100 gives a first step of 10, then 9 from the 90 left, then 8.1.
  slidingDistance_ = distance * speed;
  keepSliding_ = true;
}

void CircularListBox::unitMove(Vec2 unit, bool upRight) {
  setSlidingDistance(upRight ? track_.alongOnly(unit) : -track_.alongOnly(unit),
                     controller ? controller->slidingDuration : 30);
}

void CircularListBox::update() {
  if (!keepSliding_ || !started_) return;
  // The count drops before the test, so 30 frames give 29 moves and the 30th finishes. At speed
  // 0.1 about 5% of the distance is then left.
  if (--slidingFramesLeft_ > 0) {
    updatePosition(slidingDistance_);
    slidingDistanceLeft_ -= slidingDistance_;
    slidingDistance_ = slidingDistanceLeft_ * (controller ? controller->slidingSpeed : 0.1f);
    return;
  }
  finishSliding();
}

void CircularListBox::finishSliding() {
  keepSliding_ = false;
  if (!controller) return;
  if (needToAlignToCenter_) {
    // Cleared first, so the centring coast ends in the other branch instead of starting yet
    // another one.
    needToAlignToCenter_ = false;
    setSlidingDistance(controller->findDeltaPositionToCenter(), controller->slidingDuration);
  } else if (controller->alignToCenter || controller->buttonControl) {
    // Covers the remainder in one move, so the box lands on its target; a freely coasting list
    // just stops short.
    updatePosition(slidingDistanceLeft_);
  }
}

}  // namespace lawh
