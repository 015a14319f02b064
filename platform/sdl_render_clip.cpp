/*
 * Trims textured rectangles and triangle meshes to a clip rectangle by geometry, so texture
 * coordinates and colours stay where they were on the pixels that remain. A rectangle is cut in
 * closed form, while each mesh triangle passes through four one-sided cuts in turn and the convex
 * polygon left over is split into triangles again.
 */
#include "platform/sdl_render_clip.h"

#include <algorithm>
#include <vector>

#include "engine/math.h"

namespace lawh::raster {

namespace {

std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t) {
  // Adding 0.5 before the truncating cast rounds to nearest: 10 to 13 at t 0.5 gives 11.5, stored
  // as 12.
  return std::uint8_t(std::clamp(lerp(float(a), float(b), t) + 0.5f, 0.0f, 255.0f));
}

Vertex between(const Vertex& a, const Vertex& b, float t) {
  return {lerp(a.x, b.x, t),
          lerp(a.y, b.y, t),
          lerp(a.u, b.u, t),
          lerp(a.v, b.v, t),
          {mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t), mix(a.color.b, b.color.b, t),
           mix(a.color.a, b.color.a, t)}};
}

// One side of the clip: a vertex is kept when inside(v) >= 0.
template <typename Distance>
void cutBySide(std::vector<Vertex>& polygon, std::vector<Vertex>& scratch, Distance inside) {
  scratch.clear();
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vertex& a = polygon[i];
    const Vertex& b = polygon[(i + 1) % polygon.size()];
    const float da = inside(a), db = inside(b);
    if (da >= 0) scratch.push_back(a);
    // The signs differ here, so da - db is never zero; da = -2, db = 6 gives t = 0.25.
    if ((da >= 0) != (db >= 0)) scratch.push_back(between(a, b, da / (da - db)));
  }
  polygon.swap(scratch);
}

}  // namespace

std::optional<TexturedRect> clipped(const TexturedRect& r, const RectF& clip) {
  const float x0 = std::max(r.rect.x, clip.x), x1 = std::min(r.rect.x + r.rect.width, clip.x + clip.width);
  const float y0 = std::max(r.rect.y, clip.y), y1 = std::min(r.rect.y + r.rect.height, clip.y + clip.height);
  // Rejecting zero widths and heights here keeps the divisions below valid.
  if (!(x1 > x0) || !(y1 > y0) || !(r.rect.width > 0) || !(r.rect.height > 0)) return std::nullopt;
  // With x 10, width 20 and u from 0 to 1, a cut at 15 gives u = 0.25.
  auto u = [&](float x) { return lerp(r.u0, r.u1, (x - r.rect.x) / r.rect.width); };
  auto v = [&](float y) { return lerp(r.v0, r.v1, (y - r.rect.y) / r.rect.height); };
  return TexturedRect{{x0, y0, x1 - x0, y1 - y0}, u(x0), v(y0), u(x1), v(y1), r.color};
}

void clipMesh(const Mesh& mesh, const RectF& clip, Mesh& out) {
  // `out` must not be `mesh`, or the input would be lost here.
  out.clear();
  std::vector<Vertex> polygon, scratch;
  const float right = clip.x + clip.width, bottom = clip.y + clip.height;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    polygon = {mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
               mesh.vertices[mesh.indices[i + 2]]};
    cutBySide(polygon, scratch, [&](const Vertex& p) { return p.x - clip.x; });
    cutBySide(polygon, scratch, [&](const Vertex& p) { return right - p.x; });
    cutBySide(polygon, scratch, [&](const Vertex& p) { return p.y - clip.y; });
    cutBySide(polygon, scratch, [&](const Vertex& p) { return bottom - p.y; });
    if (polygon.size() < 3) continue;
    const auto first = std::uint32_t(out.vertices.size());
    out.vertices.insert(out.vertices.end(), polygon.begin(), polygon.end());
    // A fan from the first vertex suffices because the polygon is convex: four corners give
    // (0,1,2) and (0,2,3), offset by `first`.
    for (std::uint32_t k = 1; k + 1 < polygon.size(); ++k)
      out.indices.insert(out.indices.end(), {first, first + k, first + k + 1});
  }
}

}  // namespace lawh::raster
