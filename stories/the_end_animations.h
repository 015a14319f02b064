#pragma once

// The closing animation shown over the last page once scene 9 is told.

#include <array>
#include <string_view>

#include "stories/scene_character.h"

namespace lawh {

class TheEndAnimations : public SceneCharacter {
 public:
  static constexpr std::array<std::string_view, 1> kAnimations{"animation"};

  void PlayStartAnim() override;  // from the setup pose, shown, "animation"
  void PlayIdle() {}              // the closing animation has no idle of its own
  void SetAniToDefaults() override;
};

}  // namespace lawh
