#pragma once

// The triangle on its own skeleton: answers a tap with "Im Triangle", forwards its events to the story
// sequencer, and offers the scene plays an editor can bind.

#include "stories/rider_shape_animation.h"

namespace lawh {

class TriangleAnimation : public RiderShapeAnimation {
 public:
  void PlayTalkingAnim();
  void OnClickAnim() { PlayTalkingAnim(); }
  void PlayIntroAnim() { introThenShow(); }
  void PlayAnim_Idle5();

 protected:
  void onTap() override { PlayTalkingAnim(); }
};

}  // namespace lawh
