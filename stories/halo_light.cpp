/*
 * Sizes the glow from the range: 22 gives 2.2.
 */
#include "stories/halo_light.h"

#include "engine/object.h"

namespace lawh {

void HaloLight::lateUpdate() {
  const float radius = range * kGlowPerRange;
  object().setLocalScale({radius, radius, 1});
}

}  // namespace lawh
