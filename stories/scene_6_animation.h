#pragma once

// Scene 6: the truck meets the rhombus; the street turns into a railway and they leave by train.

#include <array>
#include <string_view>

#include "engine/ref.h"
#include "stories/scene_character.h"

namespace lawh {

class Scene6Animation : public SceneCharacter {
 public:
  static constexpr std::array<std::string_view, 8> kAnimations{
      "Non",           "Scene_6_Truck_In",  "Scene_6_Idle",    "Scene_6_BR_Talking",
      "Scene_6_Train", "Scene_6_Train_Out", "Scene_6_BR_Jump", "Scene_6_Im Rhomboid"};
  static constexpr std::array<std::string_view, 2> kBackgroundAnimations{"Animation_Start",
                                                                         "Animation_Railway"};
  static constexpr float kTrainSpeed = 0.5f;

  // Editor field: the background's skeleton (the street that becomes a railway).
  Ref<SkeletonAnimation> BGAnim;

  void PlayStartAnim() override;
  void PlayIdle();
  void PlayTalking();
  // The train runs at half speed until the next PlayStartAnim.
  void PlayTrain();
  void TransformStreetToRailway();
  void PlayQuitAnim();
  void PlayClickMaeen_1();
  void PlayClickMaeen_2();
  void SetAniToDefaults() override;  // "Non", frozen, hidden; the street comes back
};

}  // namespace lawh
