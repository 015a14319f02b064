#pragma once

// The window's text entry as the engine's ScreenKeyboard: SDL's text input, started with the focused
// field's rectangle as its text-input rectangle (a touch device shows its on-screen keyboard clear of
// it) and stopped when the field lets go.

#include <memory>

#include "engine/screen_keyboard.h"

namespace lawh {

class SdlWindow;

class SdlScreenKeyboard : public ScreenKeyboard {
 public:
  explicit SdlScreenKeyboard(std::shared_ptr<SdlWindow> window) : window_(std::move(window)) {}
  void open(Rect field) override;
  void close() override;

 private:
  std::shared_ptr<SdlWindow> window_;
};

}  // namespace lawh
