/*
 * Plays the square's animations and walks its intro down a chain of nested child objects, showing
 * their skeletons after a delay.
 */
#include "stories/square_animation.h"

#include "engine/object.h"
#include "platform/skeleton/skeleton_animation.h"

namespace lawh {

void SquareAnimation::awake() {
  CurrentAnim = &object();
}

void SquareAnimation::PlayIamSquareAnim() {
  restart("Im Square");
}

void SquareAnimation::PlayAnim_Idle5() {
  set(main(), "Scene_5_Idle");
}

void SquareAnimation::PlayIntroAnim() {
  for (int step = 0; step < kIntroSteps && CurrentAnim; ++step) {
    set(CurrentAnim->get<SkeletonAnimation>(), kIntroAnimation);
    // Without such a child the walk stays on the same object. CurrentAnim is not reset, so another
    // call goes on from where this one ended.
    if (Object* next = CurrentAnim->find(kIntroChild)) CurrentAnim = next;
    // Each delayed call keeps its own object, as CurrentAnim may have moved on by the time it
    // runs.
    Ref<Object> shown = CurrentAnim;
    invoke("ShowIntroStep", kIntroRevealSeconds, [shown] {
      if (shown) renderer(shown->get<SkeletonAnimation>(), true);
    });
  }
}

}  // namespace lawh
