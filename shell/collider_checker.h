#pragma once

// The trigger volume at the front of the planet carousel: a planet's collider entering it makes the
// menu show that planet's title (SlidePlanet::ShowText); leaving it hides the title again.

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class SlidePlanet;

class ColliderChecker : public Component {
 public:
  Ref<SlidePlanet> SlidePlanetScript;  // editor field

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

}  // namespace lawh
