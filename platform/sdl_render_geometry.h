#pragma once

// Triangle meshes for lines and trails, built in target pixels (y down) after projection.
//
// A strip is one shared-vertex mesh: neighbouring segments share the vertices at their joint, so a bend
// has no crack and no pixel is covered twice. Joins are round (up to cornerVertices extra vertices around
// the outside of each bend; 0 gives a mitre, or a bevel where the mitre would be longer than the width)
// and so are the caps (up to capVertices around each end; 0 gives a square end). An arc takes only as
// many of its vertices as keep it within a quarter pixel of a true circle, so the gentle bends of a
// densely sampled path cost no extra triangles. Texture v runs across the line (0 on the left side, 1 on
// the right, 0.5 in the middle), u along it as given per point; cap rims use v 0 or 1 so a texture whose
// sides fade out gives the caps a soft rim too.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math.h"
#include "platform/sdl_render_raster.h"

namespace lawh::raster {

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  void clear() {
    vertices.clear();
    indices.clear();
  }
};

struct StripPoint {
  Vec2 position;    // target pixels
  float halfWidth;  // pixels
  float u;          // texture coordinate along the line
  Color8 color;
};

struct StripOptions {
  int cornerVertices = 0;
  int capVertices = 0;
  bool loop = false;  // joins the last point back to the first; no caps
};

// Appends the strip through `points` to `mesh`. Points closer together than a hundredth of a pixel count
// as one; fewer than two distinct points draw nothing.
void appendStrip(std::span<const StripPoint> points, const StripOptions& options, Mesh& mesh);

}  // namespace lawh::raster
