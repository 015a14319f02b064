#pragma once

// Additive blending for glows, sparks and light trails: the texel, tinted, is added to what is there
// (each channel saturating at full), so overlapping glows brighten each other and a glow never darkens
// what lies under it. A plain scalar scanline loop: additive shapes are few and small.
//
// Same conventions as sdl_render_raster.h: target pixels from the top-left, a pixel drawn when its centre
// is inside the triangle (top-left rule), nearest-texel sampling, premultiplied texels.

#include <span>

#include "platform/sdl_render_raster.h"

namespace lawh::raster {

// Triangles of `vertices` taken three indices at a time, added to the target's drawn rows.
void addTriangles(const Target& target, const Pixmap& texture, Wrap wrap, std::span<const Vertex> vertices,
                  std::span<const std::uint32_t> indices);

}  // namespace lawh::raster
