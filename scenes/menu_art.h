#pragma once

// Pictures the menu, loading screen and level map scenes draw in code (straight-alpha RGBA with soft
// one-pixel edges). Pictures meant to be tinted by a colour are drawn in white and greys.
// pixelsPerUnit sizes them in the world (UI images stretch them over their rectangle).

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace lawh {

class Engine;
struct Sprite;

// A planet `diameter` pixels wide: `light` to `dark` across it, with soft bands of `band` and craters.
std::shared_ptr<Sprite> planetSprite(int diameter, Color light, Color dark, Color band, float pixelsPerUnit);
// A round glow of `colour`, opaque at its centre and fading out to its rim.
std::shared_ptr<Sprite> glowSprite(int diameter, Color colour, float pixelsPerUnit = 100);
// A plain disc of `fill` with a rim of `rim` (`rimWidth`: fraction of the radius).
std::shared_ptr<Sprite> ringedDiscSprite(int diameter, Color fill, Color rim, float rimWidth);
// A rounded rectangle of `fill` (corner radius a fraction of the shorter side).
std::shared_ptr<Sprite> roundedRectSprite(int width, int height, float cornerRadius, Color fill);

// A vertical gradient from `top` to `bottom` (a backdrop stretched over a rectangle).
std::shared_ptr<Sprite> gradientSprite(Color top, Color bottom);

// The balloon of the loading screen, white to be tinted: an oval with a knot and a highlight; with
// `window`, a dark round label at its middle (the letter balloon's character stands on it).
std::shared_ptr<Sprite> balloonSprite(bool window);
// The burst of a balloon: frame 0 the intact balloon, then `count` frames of flying shreds.
std::vector<std::shared_ptr<Sprite>> burstFrames(const std::shared_ptr<Sprite>& intact, int count);
// White shapes to be tinted: circle, square, triangle, star, heart, diamond.
std::vector<std::shared_ptr<Sprite>> shapeSprites();
// White splashes of paint, each of its own outline.
std::vector<std::shared_ptr<Sprite>> blotSprites(int count);
// A white arrow pointing right (the way back in a right-to-left app).
std::shared_ptr<Sprite> backArrowSprite(int size);

// A colour emoji (e.g. U"\U0001F981") `pixelSize` pixels tall, from the emoji font; a plain disc when
// the font lacks it. Drawn once per engine, emoji and size.
std::shared_ptr<Sprite> emojiSprite(Engine& engine, std::u32string_view emoji, int pixelSize,
                                    float pixelsPerUnit = 100);

}  // namespace lawh
