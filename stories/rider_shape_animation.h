#pragma once

// The plays the square and the triangle share: riding the bike and the truck, and the default pose.

#include "stories/shape_animation.h"

namespace lawh {

class RiderShapeAnimation : public ShapeAnimation {
 public:
  void PlayAnim1();
  void PlayBikeAnim();
  void PlayBikeAnim3();
  void PlayAnimBike5();
  void PlayAnim_Truck5();
  void PlayAnim5_Separated();
  void SetToDefault();
};

}  // namespace lawh
