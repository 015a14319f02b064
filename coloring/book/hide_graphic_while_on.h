#pragma once

// On a Toggle: its `graphic` is hidden while the toggle is on and shown while it is off (a button
// whose picture changes, as the full-screen switch's).

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class UiGraphic;

class HideGraphicWhileOn : public Component {
 public:
  Ref<UiGraphic> graphic;  // editor field

  void start() override;
  void switched(bool on);
};

}  // namespace lawh
