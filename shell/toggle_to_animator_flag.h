#pragma once

// Switches its toggle off at creation, then copies the toggle's state into the animator boolean "enb"
// every frame. The engine has no animator yet: the scene wires `setAnimatorBool` to the one of this
// object (the skeletal animation layer or a tween-driven look). It sits on the object of its toggle.

#include <functional>
#include <string_view>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Toggle;

class ToggleToAnimatorFlag : public Component {
 public:
  static constexpr std::string_view kFlag = "enb";

  std::function<void(std::string_view name, bool value)> setAnimatorBool;

  void start() override;
  void update() override;

 private:
  Ref<Toggle> toggle_;
};

}  // namespace lawh
