#pragma once

// Scene 2: the circle jumps in, talks, meets the square, and the two ride off on a bike.

#include <array>
#include <string_view>

#include "stories/scene_character.h"

namespace lawh {

class Scene2Animation : public SceneCharacter {
 public:
  static constexpr std::array<std::string_view, 7> kAnimations{"Non",
                                                               "Scene_2_Start",
                                                               "Scene_2_RC_Talking_Step_1",
                                                               "Scene_2_RC_Talking_Step_2",
                                                               "Scene_2_BS_Talking",
                                                               "Scene_2_Bike",
                                                               "Scene_2_Bike_moving"};

  void PlayStartAnim() override;
  void PlayCircleAnim_1();
  void PlayCircleAnim_2();
  void PlaySquareAnim();
  void PlayBikeAnimation_1();
  void PlayBikeAnimation_2();
  void SetAniToDefaults() override;  // "Non", frozen, hidden
};

}  // namespace lawh
