/*
 * Sets the viewport again on every update, so a changed `left` takes effect.
 */
#include "coloring/book/half_width_camera.h"

#include "engine/camera.h"
#include "engine/object.h"

namespace lawh {

void HalfWidthCamera::keep() {
  if (Camera* camera = object().get<Camera>()) camera->viewport = {left, 0, kWidth, 1};
}

}  // namespace lawh
