#pragma once

// The platform's text entry, as an engine service (engine.service<ScreenKeyboard>(); absent: a desktop
// keyboard only). A text field opens it while it is focused: on a touch device the on-screen keyboard
// appears and keeps the field's rectangle in view; on a desktop the input method places its window
// beside the field.

#include "engine/math.h"

namespace lawh {

class ScreenKeyboard {
 public:
  virtual ~ScreenKeyboard() = default;
  // `field`: the focused field's screen rectangle (pixels, origin bottom-left).
  virtual void open(Rect field) = 0;
  virtual void close() = 0;
};

}  // namespace lawh
