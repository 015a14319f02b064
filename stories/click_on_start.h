#pragma once

// A touch on the intro picture starts the story, as the start button does.

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class NavigateWithFlip;

class ClickOnStart : public Component {
 public:
  Ref<NavigateWithFlip> NavWithFlip;  // editor field

  void onTouchDown() override;
};

}  // namespace lawh
