#pragma once

// Calls `onClick` when the UI graphic of its object (or of a child) is tapped: pressed and released
// over it. The shell's buttons (the mute buttons) use it until the engine's Button control lands; the
// object needs a UiGraphic with raycastTarget under a Canvas to be hit.

#include <functional>

#include "engine/component.h"
#include "engine/ui.h"

namespace lawh {

class ClickListener : public Component, public PointerHandler {
 public:
  std::function<void()> onClick;

  void onPointerClick(const PointerEvent&) override {
    if (onClick) onClick();
  }
};

}  // namespace lawh
