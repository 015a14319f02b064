#pragma once

// Cuts drawing down to a clip rectangle (target pixels) before it is recorded, so nothing of a clipped
// UI graphic reaches a pixel outside it: the rectangle's texture coordinates, and a triangle's texture
// coordinates and colours, are cut in proportion.

#include <optional>

#include "platform/sdl_render_geometry.h"
#include "platform/sdl_render_raster.h"

namespace lawh::raster {

// The part of `r` inside `clip`; nullopt when none is.
std::optional<TexturedRect> clipped(const TexturedRect& r, const RectF& clip);
// The triangles of `mesh` cut to `clip`, written to `out` (cleared first).
void clipMesh(const Mesh& mesh, const RectF& clip, Mesh& out);

}  // namespace lawh::raster
