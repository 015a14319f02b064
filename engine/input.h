#pragma once

// Input for one frame: touches, the pointer (mouse, or the first touch when simulated) and keys.
//
// Backends and tests push raw events (pushEvent); at step 1 of the frame the engine turns the events
// queued since the last frame into this frame's state. Positions are screen pixels, origin bottom-left.
//
// Two switches, both on by default:
//  - simulateMouseWithTouches: the first touch also drives the pointer (so touch handlers on colliders
//    fire for fingers). A component may turn it off so that only real touches reach the app.
//  - mouseAsTouch: the mouse also appears as touch id kMouseTouchId (so a desktop user can trace).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace lawh {

// Shift is a modifier (read keyHeld). Paste, Copy and SelectAll are the platform's shortcuts for them
// (Ctrl+V, Ctrl+C, Ctrl+A on a desktop), sent as keys of their own.
enum class Key {
  Back,
  Escape,
  Return,
  Backspace,
  Left,
  Right,
  Up,
  Down,
  Space,
  Tab,
  Delete,
  Home,
  End,
  Shift,
  Paste,
  Copy,
  SelectAll
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  Vec2 deltaPosition;  // pixels moved since the previous frame
};

struct InputEvent {
  enum class Type { TouchDown, TouchMove, TouchUp, MouseDown, MouseMove, MouseUp, KeyDown, KeyUp, Text };
  Type type = Type::MouseMove;
  int id = 0;  // finger id for touches
  Vec2 position;
  Key key = Key::Back;
  std::string text;  // Text: UTF-8 typed text
};

class Input {
 public:
  static constexpr int kMouseTouchId = 1000;

  void pushEvent(const InputEvent& e) { queued_.push_back(e); }
  // Step 1: applies the queued events. Called by the engine once per frame.
  void beginFrame();

  // --- touches ---
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return int(touches_.size()); }
  const Touch* touch(int index) const {
    return index >= 0 && index < touchCount() ? &touches_[index] : nullptr;
  }

  // --- pointer (button 0) ---
  bool pointerDown() const { return pointerDown_; }  // went down this frame
  bool pointerHeld() const { return pointerHeld_; }  // is down now
  bool pointerUp() const { return pointerUp_; }      // came up this frame
  Vec2 pointerPosition() const { return pointerPos_; }
  // Pixels moved this frame, x and y. A finger going down is no motion: it counts from where it landed.
  Vec2 pointerDelta() const { return pointerDelta_; }

  // --- keys ---
  bool keyDown(Key k) const;  // pressed this frame
  bool keyHeld(Key k) const;
  // The device back key (Escape on desktops, the Android back key) was pressed this frame.
  bool backPressed() const { return keyDown(Key::Back) || keyDown(Key::Escape); }
  const std::string& textTyped() const { return text_; }  // UTF-8 text typed this frame

  bool simulateMouseWithTouches = true;
  bool mouseAsTouch = true;

  // Events applied this frame, for recording.
  const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }

 private:
  void applyTouch(const InputEvent& e);
  void applyMouse(const InputEvent& e, bool fromTouch);

  std::vector<InputEvent> queued_;
  std::vector<InputEvent> frameEvents_;
  std::vector<Touch> touches_;
  bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  bool mouseHeld_ = false;
  int pointerFinger_ = -1;  // the finger driving the simulated pointer
  Vec2 pointerPos_, pointerDelta_, pointerLastFramePos_;
  std::vector<Key> down_, held_;
  std::string text_;
};

// Something that feeds input events every frame (the SDL window, a replayed recording).
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void feed(Input& input, std::int64_t frame) = 0;
};

}  // namespace lawh
