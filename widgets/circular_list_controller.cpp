/*
 * Gives all boxes the same motion, from drags or from steps. A drag runs slideBegin, slideDrag and
 * slideEnd; slideEnd calls settle, which judges the drag by its frames and length and starts a
 * coast in each box. With alignToCenter, boxes ending that coast call findDeltaPositionToCenter
 * for a second one. The first call's answer is kept until the next settle, so the whole ring
 * shifts by one amount and its spacing holds.
 */
#include "widgets/circular_list_controller.h"

#include <cmath>
#include <string>

#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random.h"
#include "widgets/circular_list_box.h"

namespace lawh {

namespace {

// A drag no longer than this many frames...
constexpr int kFastDragFrames = 14;
// ...that covers more than this share of half the canvas is a flick,
constexpr float kFastDragShare = 2.0f / 3.0f;
// which coasts this many times as far.
constexpr float kFlickBoost = 5;
constexpr float kStartSettleDelay = 0.05f;  // seconds

}  // namespace

void CircularListController::start() {
  if (!buttonControl) makeSlideArea();
  for (auto& button : buttons)
    if (button) button->object().setActive(buttonControl);
  // With no drag yet, settle coasts over zero distance; the end of that coast triggers the boxes'
  // first centring.
  invoke("settle", kStartSettleDelay, [this] { settle(); });
}

const CircularTrack& CircularListController::track() {
  // Built once, with the box count of that moment, so listBoxes must be filled before the first
  // call.
  if (!track_) {
    Vec2 canvasSize{float(engine().screenWidth()), float(engine().screenHeight())};
    // Pixels become canvas units: 1080 pixels at a scale factor of 2 are 540 units.
    if (Canvas* canvas = canvasOf(object())) canvasSize = canvasSize / canvas->scaleFactor();
    track_ = CircularTrack::forCanvas(canvasSize, int(listBoxes.size()), alignment, distanceFactor,
                                      curveStrength, positionAdjust, scaleFactor);
  }
  return *track_;
}

void CircularListController::makeSlideArea() {
  Object& area = object().addChild("AreaSlide" + std::to_string(engine().random().range(0, 100)));
  area.makeRect().stretchToParent();
  area.add<UiImage>().color = Color::rgb255(255, 255, 255, ShowSlideArea ? 20 : 0);
  // Under the boxes, so that a tap on a box reaches the box.
  area.setSiblingIndex(0);
}

Vec2 CircularListController::toCanvas(Vec2 screen) const {
  Canvas* canvas = canvasOf(object());
  return canvas ? screen / canvas->scaleFactor() : screen;
}

void CircularListController::slideBegin(Vec2 screen) {
  // Start and last position begin equal, so a drag without movement measures zero, and the cleared
  // delta keeps the previous drag's speed out of this one.
  startInputPos_ = lastInputPos_ = toCanvas(screen);
  deltaInputPos_ = {};
  numofSlideFrames_ = 0;
  for (auto& box : listBoxes)
    if (box) box->stopSliding();
  // A drag never counts as a tap on a box.
  setButtonsInteractable(false);
}

void CircularListController::slideDrag(Vec2 screen) {
  const Vec2 current = toCanvas(screen);
  // Only the latest delta is kept; on release it becomes the distance to coast.
  deltaInputPos_ = current - lastInputPos_;
  for (auto& box : listBoxes)
    if (box) box->updatePosition(deltaInputPos_);
  lastInputPos_ = current;
  ++numofSlideFrames_;
}

void CircularListController::slideEnd() {
  setButtonsInteractable(true);
  settle();
}

void CircularListController::settle() {
  const CircularTrack& t = track();
  const float dragged = std::abs(t.along(lastInputPos_ - startInputPos_));
  const bool fast =
      numofSlideFrames_ <= kFastDragFrames && dragged > kFastDragShare * t.along(t.unit) * distanceFactor;
  const Vec2 distance = fast ? deltaInputPos_ * kFlickBoost : deltaInputPos_;
  int frames = fast ? slidingDuration * 2 : slidingDuration;
  // Shorter, because a centring coast of slidingDuration frames follows. A duration of 30 gives 15
  // frames after a flick and 7 otherwise, against 60 and 30 without centring.
  if (alignToCenter) frames = fast ? slidingDuration / 2 : slidingDuration / 4;
  for (auto& box : listBoxes) {
    if (!box) continue;
    box->setSlidingDistance(distance, frames);
    if (alignToCenter) box->markToAlign();
  }
  // Drops the previous release's answer; otherwise the boxes would centre by an outdated distance.
  if (alignToCenter) alignToCenterDistance_.reset();
}

void CircularListController::nextContent() {
  // unitMove replaces a coast still running in the box; the two distances do not add up.
  for (auto& box : listBoxes)
    if (box) box->unitMove(track().unit, true);
}

void CircularListController::lastContent() {
  for (auto& box : listBoxes)
    if (box) box->unitMove(track().unit, false);
}

Vec2 CircularListController::findDeltaPositionToCenter() {
  if (alignToCenterDistance_) return *alignToCenterDistance_;
  const CircularTrack& t = track();
  Vec2 nearest;
  float best = INFINITY;
  for (auto& box : listBoxes) {
    if (!box) continue;
    const float distance = std::abs(t.along(box->position()));
    // Strictly less, so of two boxes equally near the earlier one wins. Boxes at -130, 70 and 270
    // give 70, and the ring then moves by -70.
    if (distance < best) {
      best = distance;
      nearest = box->position();
    }
  }
  alignToCenterDistance_ = -t.alongOnly(nearest);
  return *alignToCenterDistance_;
}

void CircularListController::setButtonsInteractable(bool interactable) {
  for (auto& box : listBoxes)
    if (box && box->button) box->button->interactable = interactable;
}

}  // namespace lawh
