#pragma once

// Scene 5: the truck drives on through the scrolling landscape, stops for a chat and drives on.

#include <array>
#include <string_view>

#include "engine/ref.h"
#include "stories/scene_character.h"

namespace lawh {

class EnvironmentCreation;
class ParallaxMove;

class Scene5Animation : public SceneCharacter {
 public:
  static constexpr std::array<std::string_view, 4> kAnimations{"Non", "Scene_5_Truck_Moving",
                                                               "Scene_5_Truck_Moving_RC_Talking_Step_1",
                                                               "Scene_5_Truck_Moving_RC_Talking_Step_2"};

  // Editor fields: the landscape behind the truck, and a second scrolling layer set (may be absent).
  Ref<EnvironmentCreation> EnvCreationScript;
  Ref<ParallaxMove> ParallaxMoveScript;

  void PlayStartAnim() override;
  void StopParallax();
  void RestoreParallax();
  void PlayTalking_1();
  void PlayTalking_2();
  void PlayMovingAnim();
  void SetAniToDefaults() override;  // "Non", frozen, hidden

 private:
  void scroll(bool on);
};

}  // namespace lawh
