#pragma once

// Scene 3: the circle and the square ride the bike down the road.

#include <array>
#include <string_view>

#include "stories/scene_character.h"

namespace lawh {

class Scene3Animation : public SceneCharacter {
 public:
  static constexpr std::array<std::string_view, 2> kAnimations{"Non", "Scene_3_Bike_moving"};

  void PlayStartAnim() override;
  // "Non", frozen, hidden. The sequencer leaves scene 3 alone, so a return continues the ride.
  void SetAniToDefaults() override;
};

}  // namespace lawh
