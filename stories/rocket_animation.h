#pragma once

// A rocket that hops about: from its creation, every 5 s it jumps to one of the four markers "p0".."p3"
// (children of its parent object), mirrored on both axes at "p2" and "p3", and restarts its
// "Rocket_Animation". The marker is round-half-to-even of 3 x a uniform draw in [0, 1] (the engine's
// seeded generator): 0 and 3 a sixth of the time each, 1 and 2 a third.

#include <string_view>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class SkeletonAnimation;

class RocketAnimation : public Component {
 public:
  static constexpr float kHopSeconds = 5;
  static constexpr std::string_view kAnimation = "Rocket_Animation";
  static constexpr std::string_view kMarkerPrefix = "p";

  // The marker for a uniform draw `u` in [0, 1]: the nearest integer to 3u, halves to the even one.
  static int markerFor(float u);

  void start() override;

 private:
  Routine hop();
  void jumpTo(int marker);

  Ref<SkeletonAnimation> anim_;
};

}  // namespace lawh
