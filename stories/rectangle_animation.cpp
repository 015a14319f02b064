/*
 * Starts two scene 5 animations by name, turning looping off before each is set.
 */
#include "stories/rectangle_animation.h"

namespace lawh {

void RectangleAnimation::PlayTruckAnim() {
  loop(main(), false);
  set(main(), "Scene_5_Truck");
}

void RectangleAnimation::PlayAnim5_Separated() {
  loop(main(), false);
  set(main(), "Scene_5_separated");
}

}  // namespace lawh
