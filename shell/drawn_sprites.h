#pragma once

// Pictures drawn in code for the shell: the intro's planets and stars, and the mute button's face and
// looks. All are straight-alpha RGBA with soft one-pixel edges; show them with artSprite()
// (shell/art_shelf.h), which reads what the build painted.

#include "engine/math.h"
#include "shell/art_recipe.h"

namespace lawh {

// A disc `diameter` pixels wide: `light` at its upper left shading to `dark` at its lower right.
ArtRecipe discArt(int diameter, Color light, Color dark);

// A loudspeaker `size` pixels square in `ink` on a clear ground: with its sound waves, or, when
// `muted`, with a cross in their place.
ArtRecipe speakerArt(int size, Color ink, bool muted);

}  // namespace lawh
