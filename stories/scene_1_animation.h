#pragma once

// Scene 1: the round circle wakes up, greets the child and waits.

#include <array>
#include <string_view>

#include "stories/scene_character.h"

namespace lawh {

class Scene1Animation : public SceneCharacter {
 public:
  // Every animation name this component writes (the skeleton must have them all).
  static constexpr std::array<std::string_view, 3> kAnimations{"Scene_1_RC_Start_Animation",
                                                               "Scene_1_RC_Talking", "Scene_1_Idle"};

  void PlayStartAnim() override;
  void PlayTalkingAnim();
  void PlayIdleAnim();
  // Clears the animation and freezes; the characters stay shown.
  void SetAniToDefaults() override;
};

}  // namespace lawh
