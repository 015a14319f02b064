#pragma once

// Scene 8: the robot flies up to meet the star while the sky sinks below them. The robot is MainAnim,
// the star StartAnim, the sky BG; this scene switches its renderers itself (no reveal).

#include <array>
#include <string_view>

#include "engine/math.h"
#include "engine/ref.h"
#include "stories/scene_character.h"

namespace lawh {

class Scene8Animation : public SceneCharacter {
 public:
  static constexpr std::array<std::string_view, 7> kAnimations{"Non",
                                                               "Scene_8_Robot_Idle",
                                                               "Scene_8_Robot_Flying_Part_1",
                                                               "Scene_8_Robot_Flying_Part_2",
                                                               "Scene_8_Robot_Flying_Part_3",
                                                               "Scene_8_Robot_Flying_Part_4",
                                                               "Scene_8_Im Star"};
  // The star's skeleton receives these.
  static constexpr std::array<std::string_view, 4> kStarAnimations{
      "Non", "Scene_8_Robot_Flying_Part_2", "Scene_8_Robot_Flying_Part_3", "Scene_8_Robot_Flying_Part_4"};
  static constexpr std::array<std::string_view, 1> kBackgroundAnimations{"Aniamtion_Start"};
  static constexpr float kSkyDrop = 70;  // units BG's local height sinks during the flight
  static constexpr float kSkyDropSeconds = 3;

  // Editor fields: the background and the star.
  Ref<SkeletonAnimation> BG;
  Ref<SkeletonAnimation> StartAnim;

  void start() override;  // remembers BG's local position
  void PlayIdleAnim();
  void PlayStartAnim() override;
  void PlayAnim_2();
  void PlayAnim_3();
  void IdleStar();
  void PlayAnim_4();
  void PlayIamStarAnim();
  void SetAniToDefaults() override;  // robot and star "Non", frozen, hidden; BG cleared

 private:
  void backgroundHome();

  Vec3 backgroundPosition_;
};

}  // namespace lawh
