/*
 * Maps intensity to the sprite's alpha: 3.5 gives 0.5, 7 or more gives 1.
 */
#include "shell/glow_light.h"

#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"

namespace lawh {

void GlowLight::lateUpdate() {
  if (auto* glow = object().get<SpriteRenderer>()) glow->color.a = clamp01(intensity / kFullGlowIntensity);
}

}  // namespace lawh
