/*
 * Starts two of the triangle's animations by name, making the idle loop and show first.
 */
#include "stories/triangle_animation.h"

namespace lawh {

void TriangleAnimation::PlayTalkingAnim() {
  restart("Im Triangle");
}

void TriangleAnimation::PlayAnim_Idle5() {
  speed(main(), 1);
  loop(main(), true);
  renderer(main(), true);
  set(main(), "");
  set(main(), "Scene_5_Idle");
}

}  // namespace lawh
