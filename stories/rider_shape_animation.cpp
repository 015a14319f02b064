/*
 * Starts the riding animations by name on the main skeleton, first setting speed, looping or
 * visibility where a play calls for it.
 */
#include "stories/rider_shape_animation.h"

namespace lawh {

void RiderShapeAnimation::PlayAnim1() {
  restart("Animation_1");
}

void RiderShapeAnimation::PlayBikeAnim() {
  restart("Scene_2_Bike");
}

void RiderShapeAnimation::PlayBikeAnim3() {
  speed(main(), 1);
  loop(main(), false);
  renderer(main(), true);
  set(main(), "Scene_3_Bike_Rotation");
}

void RiderShapeAnimation::PlayAnimBike5() {
  // Unlike PlayBikeAnim3, this leaves the looping flag as it was.
  speed(main(), 1);
  renderer(main(), true);
  set(main(), "");
  set(main(), "Scene_5_Bike");
}

void RiderShapeAnimation::PlayAnim_Truck5() {
  loop(main(), false);
  set(main(), "Scene_5_Truck");
}

void RiderShapeAnimation::PlayAnim5_Separated() {
  loop(main(), false);
  set(main(), "Scene_5_separated");
}

void RiderShapeAnimation::SetToDefault() {
  set(main(), "");
  // PlayBikeAnim3 and PlayAnimBike5 switch the renderer on again; PlayAnim_Truck5 and
  // PlayAnim5_Separated do not.
  renderer(main(), false);
}

}  // namespace lawh
