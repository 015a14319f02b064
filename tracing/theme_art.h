#pragma once

// The tracing activity's pictures, drawn in code: soft line textures for trails and reveal lines,
// chalk, arrows, dots, tick markers, sparkles and the figures (colour emoji of the system's emoji font,
// with a drawn smiling face where the font lacks one). One palette for all, soft edges everywhere.
//
// Line textures run along the line in x (u) and across it in y (v); their sides fade out so a line
// never shows a hard edge. Every texture is drawn once per process and shared; the cache may be filled
// from any thread. The figures come from the build (figureArt).

#include <memory>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/math.h"
#include "engine/render/texture.h"
#include "shell/art_recipe.h"

namespace lawh {

class Engine;

// The app's cheerful palette (also the stage selection's Colors list; index 8 is the chalkboard).
const std::vector<Color>& tracingPalette();

enum class LinePattern { Gradient, Stripes, Dots, Rainbow, Waves, Sparkles };

// A line texture: `a` to `b` along the pattern, sides faded.
std::shared_ptr<Texture> lineTexture(Color a, Color b, LinePattern pattern);
// White chalk with a dry grain and ragged sides.
std::shared_ptr<Texture> chalkTexture();
// Chevrons pointing along the line (+u), white with a soft orange rim.
std::shared_ptr<Texture> arrowsTexture();
// A round dot: `fill` with a lighter middle and a soft rim.
std::shared_ptr<Texture> dotTexture(Color fill);
// A chalk dot.
std::shared_ptr<Texture> chalkDotTexture();

enum class MarkerShape { Circle, Square, Triangle };
// A tick marker: the shape in `fill` with a white border.
std::shared_ptr<Sprite> markerSprite(MarkerShape shape, Color fill);
// A small four-pointed sparkle (white, to be tinted by particles).
std::shared_ptr<Sprite> sparkleSprite();
// A round confetti piece / soft puff (white).
std::shared_ptr<Sprite> puffSprite();

// A figure picture: the colour emoji `codepoint`, turned to face +x when `faceRight` (emoji look left),
// or a drawn face in `fallback` when the emoji font lacks it. The build paints it ahead (see
// shell/art_shelf.h); figureSprite shows it `worldSize` units across.
ArtRecipe figureArt(char32_t codepoint, bool faceRight, Color fallback);
std::shared_ptr<Sprite> figureSprite(Engine& engine, char32_t codepoint, bool faceRight, Color fallback,
                                     float worldSize);

}  // namespace lawh
