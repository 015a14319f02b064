/*
 * Rasterizes textured triangles by testing pixel centres against the three edges. addTriangles()
 * splits the index list into triples, and addTriangle() turns each one clockwise, walks its
 * bounding box within the target's rows and weights the corners' texture coordinates and colours
 * by the edge values. Nothing is kept between calls.
 */
#include "platform/sdl_render_additive.h"

#include <algorithm>
#include <cmath>

namespace lawh::raster {

namespace {

// Twice the signed area of a, b and (x, y), positive on the inner side of a clockwise edge: from
// (0, 0) to (10, 0), the point (5, 5) gives 50.
float edge(const Vertex& a, const Vertex& b, float x, float y) {
  return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Top-left rule for a clockwise (on screen, y down) triangle: a pixel centre on a top or left edge counts.
bool topLeft(const Vertex& a, const Vertex& b) {
  return (a.y == b.y && b.x > a.x) || b.y < a.y;
}

// Repeat needs the second modulo because % keeps the sign: t = -0.25 at size 4 gives -1, then 3.
// Clamp turns t = 1 into the last texel.
int texelIndex(float t, int size, Wrap wrap) {
  int i = int(std::floor(t * float(size)));
  if (wrap == Wrap::Repeat) return ((i % size) + size) % size;
  return std::clamp(i, 0, size - 1);
}

// Saturates before shifting back, so 200 + 100 gives 255 and does not carry into the next channel.
std::uint32_t addChannel(std::uint32_t d, std::uint32_t s, int shift) {
  return std::min<std::uint32_t>(255, ((d >> shift) & 0xFF) + ((s >> shift) & 0xFF)) << shift;
}

void addTriangle(const Target& target, const Pixmap& tex, Wrap wrap, Vertex a, Vertex b, Vertex c) {
  if (edge(a, b, c.x, c.y) < 0) std::swap(b, c);  // clockwise on screen
  const float area = edge(a, b, c.x, c.y);
  // Written this way it also drops NaN corners, and it keeps zero out of the divisions below.
  if (!(area > 0)) return;
  const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
  const int x1 = std::min(target.width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
  const int y0 = std::max(target.firstRow(), int(std::floor(std::min({a.y, b.y, c.y}))));
  const int y1 = std::min(target.endRow() - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
  const bool tlA = topLeft(b, c), tlB = topLeft(c, a), tlC = topLeft(a, b);
  for (int y = y0; y <= y1; ++y) {
    std::uint32_t* row = target.row(y);
    const float py = float(y) + 0.5f;
    for (int x = x0; x <= x1; ++x) {
      const float px = float(x) + 0.5f;
      const float wa = edge(b, c, px, py), wb = edge(c, a, px, py), wc = edge(a, b, px, py);
      // Two triangles sharing an edge must not both take a centre on it: added twice, it would
      // show as a bright seam.
      if (wa < 0 || wb < 0 || wc < 0 || (wa == 0 && !tlA) || (wb == 0 && !tlB) || (wc == 0 && !tlC)) continue;
      const float fa = wa / area, fb = wb / area, fc = wc / area;
      const float u = fa * a.u + fb * b.u + fc * c.u, v = fa * a.v + fb * b.v + fc * c.v;
      const std::uint32_t texel = tex.at(texelIndex(u, tex.width, wrap), texelIndex(v, tex.height, wrap));
      // The tint, straight alpha, scales the premultiplied texel: its colour times its opacity.
      const float alpha = (fa * a.color.a + fb * b.color.a + fc * c.color.a) / 255.0f;
      auto channel = [&](int shift, float tint) {
        return std::min<std::uint32_t>(255,
                                       std::uint32_t(float((texel >> shift) & 0xFF) * tint * alpha + 0.5f))
               << shift;
      };
      const std::uint32_t added = channel(16, (fa * a.color.r + fb * b.color.r + fc * c.color.r) / 255.0f) |
                                  channel(8, (fa * a.color.g + fb * b.color.g + fc * c.color.g) / 255.0f) |
                                  channel(0, (fa * a.color.b + fb * b.color.b + fc * c.color.b) / 255.0f);
      const std::uint32_t d = row[x];
      row[x] = addChannel(d, added, 16) | addChannel(d, added, 8) | addChannel(d, added, 0);
    }
  }
}

}  // namespace

void addTriangles(const Target& target, const Pixmap& texture, Wrap wrap, std::span<const Vertex> vertices,
                  std::span<const std::uint32_t> indices) {
  if (texture.empty()) return;
  // Leftover indices that make no full triple are ignored.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    addTriangle(target, texture, wrap, vertices[indices[i]], vertices[indices[i + 1]],
                vertices[indices[i + 2]]);
}

}  // namespace lawh::raster
