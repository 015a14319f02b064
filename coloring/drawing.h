#pragma once

// The painter's one drawing primitive: a soft round line painted into a texture.

#include "engine/image.h"
#include "engine/math.h"

namespace lawh {
class Texture;
}

namespace lawh::drawing {

// Paints the segment from `from` to `to` (canvas pixels: x from the left, y from the bottom row) into
// `texture` with a round brush of `radius` pixels: every pixel whose centre lies within radius + 1 of
// the segment moves towards `color` (all four channels) by min(hardness * GaussFalloff(d, radius), 1),
// d its centre's distance from the segment. With hardness 50 the line is solid out to about 0.84 of the
// radius and fades to nothing at radius + 1. A segment of no length paints a dot.
// Returns the block it read and wrote (image rows, from the top; clamped to the texture), which the
// caller marks changed. Does not mark the texture changed itself.
ImageRegion PaintLine(Vec2 from, Vec2 to, int radius, Color color, float hardness, Texture& texture);

}  // namespace lawh::drawing
