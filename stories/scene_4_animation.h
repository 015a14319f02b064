#pragma once

// Scene 4: the bike stops by the rectangle, who talks with the circle and turns into a truck.

#include <array>
#include <string_view>

#include "stories/scene_character.h"

namespace lawh {

class Scene4Animation : public SceneCharacter {
 public:
  static constexpr std::array<std::string_view, 8> kAnimations{"Non",
                                                               "Scene_4_Bike_In",
                                                               "Scene_4_Bike_Idle",
                                                               "Scene_4_DBR_Talking",
                                                               "Scene_4_RC_Talking",
                                                               "Scene_4_Truck",
                                                               "Scene_4_Rectangle_Start",
                                                               "Scene_4_Bike_Separated"};

  void PlayStartAnim() override;
  // The idle plays once (the loop flag is still off from the start), then the flag goes on.
  void PlayIdleAnim();
  void PlayRectTalking();
  void PlayCircleTalking();
  void PlayTruckAnim();
  void PlayStartRect();
  void PlaySeparateAnim();
  void SetAniToDefaults() override;  // "Non", frozen, hidden
};

}  // namespace lawh
