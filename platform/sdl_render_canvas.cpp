#include "platform/sdl_render_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace lawh::raster {

namespace {

constexpr float kUpright = 1e-3f;  // pixels

std::uint8_t byte(float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Color8 toColor8(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

UvBox spriteUv(const Sprite& sprite) {
  if (!sprite.texture || sprite.texture->width() <= 0 || sprite.texture->height() <= 0) return {};
  const Rect r = sprite.pixelRect();  // texture pixels from the bottom-left
  const float w = float(sprite.texture->width()), h = float(sprite.texture->height());
  return {r.x / w, 1 - (r.y + r.height) / h, (r.x + r.width) / w, 1 - r.y / h};
}

UvBox materialUv(UvBox box, const Material& m) {
  const Vec2 s = m.textureScale, o = m.textureOffset;
  auto v = [&](float pixmapV) { return 1 - ((1 - pixmapV) * s.y + o.y); };
  return {box.u0 * s.x + o.x, v(box.v0), box.u1 * s.x + o.x, v(box.v1)};
}

Wrap wrapOf(const Texture& texture) { return texture.wrap == WrapMode::Repeat ? Wrap::Repeat : Wrap::Clamp; }

TextAlign alignOf(TextAnchor anchor) {
  Vec2 f = anchorFraction(anchor);
  return f.x == 0 ? TextAlign::Left : (f.x == 1 ? TextAlign::Right : TextAlign::Center);
}

Vec2 anchorFraction(TextAnchor anchor) {
  const int i = int(anchor);  // upper, middle, lower rows of left, centre, right
  return {0.5f * float(i % 3), 0.5f * float(i / 3)};
}

void FrameCanvas::quad(const Pixmap& pixmap, Wrap wrap, const std::array<Vec2, 4>& c, UvBox uv, Color8 color) {
  const Vec2 &tl = c[0], &tr = c[1], &br = c[2], &bl = c[3];
  const bool upright = std::fabs(tl.y - tr.y) < kUpright && std::fabs(bl.y - br.y) < kUpright &&
                       std::fabs(tl.x - bl.x) < kUpright && std::fabs(tr.x - br.x) < kUpright;
  if (upright) {
    // Mirrored or upside down on screen: the texture coordinates swap with the corners.
    if (tl.x > tr.x) std::swap(uv.u0, uv.u1);
    if (tl.y > bl.y) std::swap(uv.v0, uv.v1);
    RectF r{std::min(tl.x, tr.x), std::min(tl.y, bl.y), std::fabs(tr.x - tl.x), std::fabs(bl.y - tl.y)};
    return rect(pixmap, wrap, r, uv, color);
  }
  const Vertex v[4] = {{tl.x, tl.y, uv.u0, uv.v0, color},
                       {tr.x, tr.y, uv.u1, uv.v0, color},
                       {br.x, br.y, uv.u1, uv.v1, color},
                       {bl.x, bl.y, uv.u0, uv.v1, color}};
  static constexpr std::uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
  drawTriangles(target, pixmap, wrap, v, kIndices);
}

void FrameCanvas::rect(const Pixmap& pixmap, Wrap wrap, const RectF& r, UvBox uv, Color8 color) {
  if (color.a == 0) return;
  drawRect(target, pixmap, wrap, TexturedRect{r, uv.u0, uv.v0, uv.u1, uv.v1, color});
}

void FrameCanvas::triangles(const Pixmap& pixmap, Wrap wrap, const Mesh& m) {
  drawTriangles(target, pixmap, wrap, m.vertices, m.indices);
}

}  // namespace lawh::raster
