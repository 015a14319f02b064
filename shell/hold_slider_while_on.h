#pragma once

// While its toggle is on, holds the slider at `num` every frame. It sits on the object of its toggle.

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Slider;
class Toggle;

class HoldSliderWhileOn : public Component {
 public:
  Ref<Slider> slider;  // editor field
  float num = 0;       // editor field

  void start() override;
  void update() override;

 private:
  Ref<Toggle> toggle_;
};

}  // namespace lawh
