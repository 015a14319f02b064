#pragma once

// Pictures the menu, loading screen and level map scenes draw in code (straight-alpha RGBA with soft
// one-pixel edges), as recipes the build paints into the asset folders; show them with artSprite()
// (shell/art_shelf.h). Pictures meant to be tinted by a colour are drawn in white and greys.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "shell/art_recipe.h"

namespace lawh {

class Engine;
struct Sprite;

// A planet `diameter` pixels wide: `light` to `dark` across it, with soft bands of `band` and craters.
ArtRecipe planetArt(int diameter, Color light, Color dark, Color band);
// A round glow of `colour`, opaque at its centre and fading out to its rim.
ArtRecipe glowArt(int diameter, Color colour);
// A plain disc of `fill` with a rim of `rim` (`rimWidth`: fraction of the radius).
ArtRecipe ringedDiscArt(int diameter, Color fill, Color rim, float rimWidth);
// A rounded rectangle of `fill` (corner radius a fraction of the shorter side).
ArtRecipe roundedRectArt(int width, int height, float cornerRadius, Color fill);

// A vertical gradient from `top` to `bottom` (a backdrop stretched over a rectangle; two pixels wide,
// so it is made on the spot).
std::shared_ptr<Sprite> gradientSprite(Color top, Color bottom);

// The balloon of the loading screen, white to be tinted: an oval with a knot and a highlight; with
// `window`, a dark round label at its middle (the letter balloon's character stands on it).
ArtRecipe balloonArt(bool window);
// The burst of a balloon: `count` frames of flying shreds (the intact balloon comes before them).
std::vector<ArtRecipe> burstArt(int count);
// White shapes to be tinted: circle, square, triangle, star, heart, diamond.
std::vector<ArtRecipe> shapeArt();
// White splashes of paint, each of its own outline.
std::vector<ArtRecipe> blotArt(int count);
// A white arrow pointing right (the way back in a right-to-left app).
ArtRecipe backArrowArt(int size);

// A colour emoji (e.g. U"\U0001F981") `pixelSize` pixels tall, from the emoji font; a plain disc when
// the font lacks it. emojiSprite shows it (through artSprite).
ArtRecipe emojiArt(std::u32string_view emoji, int pixelSize);
std::shared_ptr<Sprite> emojiSprite(Engine& engine, std::u32string_view emoji, int pixelSize,
                                    float pixelsPerUnit = 100);

}  // namespace lawh
