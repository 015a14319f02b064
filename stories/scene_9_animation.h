#pragma once

// Scene 9: all the shapes together, the circle says goodbye.

#include <array>
#include <string_view>

#include "stories/scene_character.h"

namespace lawh {

class Scene9Animation : public SceneCharacter {
 public:
  static constexpr std::array<std::string_view, 4> kAnimations{
      "Non", "Scene_9_Idle", "Scene_9_RC_Talking_Step_1", "Scene_9_RC_Talking_Step_2"};

  void PlayStartAnim() override;
  void PlayTalking_1();  // keeps the loop flag (on after PlayStartAnim)
  void PlayTalking_2();
  void SetAniToDefaults() override;  // "Non", frozen, hidden
};

}  // namespace lawh
