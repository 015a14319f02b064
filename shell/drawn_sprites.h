#pragma once

// Sprites drawn in code: the intro's planets and stars, and the mute button's face and looks.
// All are straight-alpha RGBA with soft one-pixel edges; pixelsPerUnit sizes them in the world
// (100: 1 unit per 100 pixels; UI images stretch them over their rectangle).

#include <memory>

#include "engine/math.h"

namespace lawh {

struct Sprite;

// A disc `diameter` pixels wide: `light` at its upper left shading to `dark` at its lower right.
std::shared_ptr<Sprite> discSprite(int diameter, Color light, Color dark, float pixelsPerUnit = 100);

// A loudspeaker `size` pixels square in `ink` on a clear ground: with its sound waves, or, when
// `muted`, with a cross in their place.
std::shared_ptr<Sprite> speakerSprite(int size, Color ink, bool muted);

}  // namespace lawh
