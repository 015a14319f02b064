#pragma once

// The rectangle on its own skeleton: answers a tap with "Scene_5_Animation_1", forwards its events to the
// story sequencer, and offers the scene plays an editor can bind.

#include "stories/shape_animation.h"

namespace lawh {

class RectangleAnimation : public ShapeAnimation {
 public:
  void OnClickAnim() { set(main(), "Scene_5_Animation_1"); }
  void PlayIntroAnim() { introThenShow(); }
  void PlayTalkingAnim() { set(main(), "Scene_5_Talking"); }
  void PlayIdleAnim() { set(main(), "Scene_5_Idle"); }
  void PlayTruckAnim();
  void PlayAnim5_Separated();

 protected:
  void onTap() override { OnClickAnim(); }
};

}  // namespace lawh
