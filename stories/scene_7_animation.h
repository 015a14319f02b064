#pragma once

// Scene 7: the train brings the oval and the heart; a robot joins them.

#include <array>
#include <string_view>

#include "stories/scene_character.h"

namespace lawh {

class Scene7Animation : public SceneCharacter {
 public:
  static constexpr std::array<std::string_view, 9> kAnimations{"Non",
                                                               "Scene_7_Train_In",
                                                               "Scene_7_Idle",
                                                               "Scene_7_RH_Talking",
                                                               "Scene_7_Robot",
                                                               "Scene_8_Robot_Idle",
                                                               "Scene_7_Train_Out",
                                                               "Scene_7_Im Oval",
                                                               "Scene_7_Im Heart"};

  // While true, shape taps on this page are ignored; the scene-7 script sets it.
  bool CantPlayMoveTrainNow = false;

  void PlayStartAnim() override;
  void PlayIdle();
  void PlayTalking();
  void PlayRobot();
  void PlayRobotIdleAnim();
  void PlayQuitAnim();
  void PlayClick_1();
  void PlayClick_2();
  void SetAniToDefaults() override;  // "Non", frozen, hidden
};

}  // namespace lawh
