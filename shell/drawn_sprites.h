#pragma once

// Round sprites drawn in code, for the intro's planets and the shell's round buttons.

#include <memory>

#include "engine/math.h"

namespace lawh {

struct Sprite;

// A disc `diameter` pixels wide: `light` at its upper left shading to `dark` at its lower right, with a
// soft one-pixel edge (straight alpha). pixelsPerUnit sizes it in the world (100: 1 unit per 100 px).
std::shared_ptr<Sprite> discSprite(int diameter, Color light, Color dark, float pixelsPerUnit = 100);

}  // namespace lawh
