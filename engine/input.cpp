/*
 * Turns the raw events queued since the last frame into touch, pointer, key and text state. Events
 * are applied in arrival order, and touch and mouse can drive each other: a mouse event is passed
 * on to applyTouch under kMouseTouchId, and the finger that owns the pointer is passed on to
 * applyMouse. The early return for kMouseTouchId and the fromTouch flag keep this from going round
 * in a circle.
 */
#include "engine/input.h"

#include <algorithm>

namespace lawh {

void Input::beginFrame() {
  // Ended touches leave; the rest start the frame stationary.
  std::erase_if(touches_, [](const Touch& t) {
    // An ended touch stays listed for the whole frame it ended in, so readers can see Ended before
    // it goes.
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  pointerDown_ = pointerUp_ = false;
  pointerLastFramePos_ = pointerPos_;
  down_.clear();
  text_.clear();
  // A moved-from vector has no promised content, so the clear() below is what makes queued_ empty.
  // Events pushed after this wait for the next frame.
  frameEvents_ = std::move(queued_);
  queued_.clear();

  for (const InputEvent& e : frameEvents_) {
    switch (e.type) {
      case InputEvent::Type::TouchDown:
      case InputEvent::Type::TouchMove:
      case InputEvent::Type::TouchUp:
        applyTouch(e);
        break;
      case InputEvent::Type::MouseDown:
      case InputEvent::Type::MouseMove:
      case InputEvent::Type::MouseUp:
        applyMouse(e, false);
        if (mouseAsTouch && (e.type != InputEvent::Type::MouseMove || mouseHeld_ ||
                             std::any_of(touches_.begin(), touches_.end(),
                                         [](const Touch& t) { return t.fingerId == kMouseTouchId; }))) {
          InputEvent t = e;
          t.id = kMouseTouchId;
          t.type = e.type == InputEvent::Type::MouseDown ? InputEvent::Type::TouchDown
                   : e.type == InputEvent::Type::MouseUp ? InputEvent::Type::TouchUp
                                                         : InputEvent::Type::TouchMove;
          applyTouch(t);
        }
        break;
      case InputEvent::Type::KeyDown:
        down_.push_back(e.key);
        // A repeated KeyDown is added to down_ again but not to held_. A key pressed and released
        // within one frame gives keyDown true and keyHeld false.
        if (std::find(held_.begin(), held_.end(), e.key) == held_.end()) held_.push_back(e.key);
        break;
      case InputEvent::Type::KeyUp:
        std::erase(held_, e.key);
        break;
      case InputEvent::Type::Text:
        text_ += e.text;
        break;
    }
  }
  pointerDelta_ = pointerPos_ - pointerLastFramePos_;
}

void Input::applyTouch(const InputEvent& e) {
  auto it =
      std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
  if (e.type == InputEvent::Type::TouchDown) {
    if (it == touches_.end()) {
      touches_.push_back(Touch{e.id, TouchPhase::Began, e.position, {}});
    } else {
      it->phase = TouchPhase::Began;
      it->position = e.position;
    }
  } else if (it != touches_.end()) {
    // Adds up, since several moves can arrive in one frame: x going 100, 103, 108 gives 3 + 5 = 8.
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    if (e.type == InputEvent::Type::TouchUp)
      it->phase = TouchPhase::Ended;
    else if (it->phase != TouchPhase::Began)
      it->phase = TouchPhase::Moved;
  }
  // The mouse drives the pointer itself; real fingers only when simulated.
  if (e.id == kMouseTouchId || !simulateMouseWithTouches) return;
  // -1 means no finger owns the pointer. A second finger already down does not inherit it when the
  // first lifts, as only a TouchDown claims it.
  if (pointerFinger_ == -1 && e.type == InputEvent::Type::TouchDown) pointerFinger_ = e.id;
  if (pointerFinger_ == e.id) {
    InputEvent mouse;
    mouse.type = e.type == InputEvent::Type::TouchDown ? InputEvent::Type::MouseDown
                 : e.type == InputEvent::Type::TouchUp ? InputEvent::Type::MouseUp
                                                       : InputEvent::Type::MouseMove;
    mouse.position = e.position;
    applyMouse(mouse, true);
    if (e.type == InputEvent::Type::TouchUp) pointerFinger_ = -1;
  }
}

// With the pointer at (10, 10), a finger that lands at (200, 50) and moves to (205, 50) in one
// frame gives a pointerDelta_ of (5, 0), not (195, 40), because the start position is moved to the
// landing point.
void Input::applyMouse(const InputEvent& e, bool fromTouch) {
  // A finger landing is no motion (the pointer jumps there); a mouse moved there before it clicked.
  if (fromTouch && e.type == InputEvent::Type::MouseDown) pointerLastFramePos_ = e.position;
  pointerPos_ = e.position;
  if (e.type == InputEvent::Type::MouseDown) {
    pointerDown_ = true;
    pointerHeld_ = true;
    if (!fromTouch) mouseHeld_ = true;
  } else if (e.type == InputEvent::Type::MouseUp) {
    // A release with no press before it is not reported.
    if (pointerHeld_) pointerUp_ = true;
    pointerHeld_ = false;
    if (!fromTouch) mouseHeld_ = false;
  }
}

bool Input::keyDown(Key k) const {
  return std::find(down_.begin(), down_.end(), k) != down_.end();
}
bool Input::keyHeld(Key k) const {
  return std::find(held_.begin(), held_.end(), k) != held_.end();
}

}  // namespace lawh
