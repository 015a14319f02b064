#pragma once

// The square of the story on its own skeleton: answers a tap with "Im Square", forwards its events to the
// story sequencer, and offers the scene plays an editor can bind to controls or animation events.

#include <string_view>

#include "engine/ref.h"
#include "stories/rider_shape_animation.h"

namespace lawh {

class Object;

class SquareAnimation : public RiderShapeAnimation {
 public:
  // The child each intro step moves on to, when the current object has one.
  static constexpr std::string_view kIntroChild = "Square";
  static constexpr int kIntroSteps = 5;

  void awake() override;

  void PlayIamSquareAnim();
  void OnClickAnim() { PlayIamSquareAnim(); }
  void PlayAnim_Idle5();
  void PlayIntroAnim();

 protected:
  void onTap() override { PlayIamSquareAnim(); }

 private:
  Ref<Object> CurrentAnim;  // the object whose skeleton the next intro step drives
};

}  // namespace lawh
