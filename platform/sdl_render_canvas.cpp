#include "platform/sdl_render_canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>

#include "engine/render/texture.h"
#include "platform/sdl_render_additive.h"
#include "platform/sdl_render_clip.h"
#include "platform/worker_pool.h"

namespace lawh::raster {

namespace {

constexpr float kUpright = 1e-3f;  // pixels

std::uint8_t byte(float v) {
  return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Color8 toColor8(Color c) {
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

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

Wrap wrapOf(const Texture& texture) {
  return texture.wrap == WrapMode::Repeat ? Wrap::Repeat : Wrap::Clamp;
}

TextAlign alignOf(TextAnchor anchor) {
  Vec2 f = anchorFraction(anchor);
  return f.x == 0 ? TextAlign::Left : (f.x == 1 ? TextAlign::Right : TextAlign::Center);
}

Vec2 anchorFraction(TextAnchor anchor) {
  const int i = int(anchor);  // upper, middle, lower rows of left, centre, right
  return {0.5f * float(i % 3), 0.5f * float(i / 3)};
}

void FrameCanvas::record(Command::Kind kind, const Pixmap* pixmap, Wrap wrap, float top, float bottom) {
  Command c;
  c.kind = kind, c.pixmap = pixmap, c.wrap = wrap, c.top = top, c.bottom = bottom;
  commands_.push_back(c);
}

void FrameCanvas::fill(Color color) {
  record(Command::Kind::Fill, nullptr, Wrap::Clamp, 0, float(target.height));
  commands_.back().rect.color = toColor8(color.withAlpha(1));
}

void FrameCanvas::quad(const Pixmap& pixmap, Wrap wrap, const std::array<Vec2, 4>& c, UvBox uv,
                       Color8 color) {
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
  if (color.a == 0) return;
  mesh.clear();
  mesh.vertices = {{tl.x, tl.y, uv.u0, uv.v0, color},
                   {tr.x, tr.y, uv.u1, uv.v0, color},
                   {br.x, br.y, uv.u1, uv.v1, color},
                   {bl.x, bl.y, uv.u0, uv.v1, color}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  triangles(pixmap, wrap, mesh);
}

void FrameCanvas::rect(const Pixmap& pixmap, Wrap wrap, const RectF& r, UvBox uv, Color8 color) {
  if (color.a == 0 || pixmap.empty()) return;
  if (turn_ || additive_) {
    // Turned or added, the rectangle is two triangles; triangles() turns them.
    const float x1 = r.x + r.width, y1 = r.y + r.height;
    turnedMesh_.vertices = {{r.x, r.y, uv.u0, uv.v0, color},
                            {x1, r.y, uv.u1, uv.v0, color},
                            {x1, y1, uv.u1, uv.v1, color},
                            {r.x, y1, uv.u0, uv.v1, color}};
    turnedMesh_.indices = {0, 1, 2, 0, 2, 3};
    return triangles(pixmap, wrap, turnedMesh_);
  }
  TexturedRect drawn{r, uv.u0, uv.v0, uv.u1, uv.v1, color};
  if (clip_) {
    std::optional<TexturedRect> inside = clipped(drawn, *clip_);
    if (!inside) return;
    drawn = *inside;
  }
  record(Command::Kind::Rect, &pixmap, wrap, drawn.rect.y, drawn.rect.y + drawn.rect.height);
  commands_.back().rect = drawn;
}

void FrameCanvas::triangles(const Pixmap& pixmap, Wrap wrap, const Mesh& given) {
  if (turn_) {
    if (&given != &turnedMesh_) turnedMesh_ = given;
    for (Vertex& v : turnedMesh_.vertices) {
      const Vec2 p = turn_->apply({v.x, v.y});
      v.x = p.x, v.y = p.y;
    }
  }
  const Mesh& shape = turn_ ? turnedMesh_ : given;
  if (clip_) clipMesh(shape, *clip_, clippedMesh_);
  const Mesh& m = clip_ ? clippedMesh_ : shape;
  if (m.indices.empty() || m.vertices.empty() || pixmap.empty()) return;
  const auto base = std::uint32_t(recorded_.vertices.size());
  float top = m.vertices.front().y, bottom = top;
  for (const Vertex& v : m.vertices) {
    top = std::min(top, v.y), bottom = std::max(bottom, v.y);
    recorded_.vertices.push_back(v);
  }
  record(Command::Kind::Triangles, &pixmap, wrap, top, bottom);
  commands_.back().additive = additive_;
  commands_.back().firstIndex = std::uint32_t(recorded_.indices.size());
  commands_.back().indexCount = std::uint32_t(m.indices.size());
  for (std::uint32_t i : m.indices) recorded_.indices.push_back(base + i);
}

void FrameCanvas::drawBand(const Command& c, const Target& band) const {
  switch (c.kind) {
    case Command::Kind::Fill:
      return raster::fill(band, c.rect.color);
    case Command::Kind::Rect:
      return drawRect(band, *c.pixmap, c.wrap, c.rect);
    case Command::Kind::Triangles: {
      const float top = float(band.clipTop) - 1, bottom = float(band.clipBottom) + 1;
      const std::uint32_t* index = recorded_.indices.data() + c.firstIndex;
      for (std::uint32_t i = 0; i + 2 < c.indexCount; i += 3) {
        const Vertex &a = recorded_.vertices[index[i]], &b = recorded_.vertices[index[i + 1]],
                     &d = recorded_.vertices[index[i + 2]];
        if (std::max({a.y, b.y, d.y}) < top || std::min({a.y, b.y, d.y}) > bottom) continue;
        if (c.additive)
          addTriangles(band, *c.pixmap, c.wrap, recorded_.vertices, std::span(index + i, 3));
        else
          drawTriangles(band, *c.pixmap, c.wrap, recorded_.vertices, std::span(index + i, 3));
      }
      return;
    }
  }
}

namespace {

// One more word into a signature: the finaliser of splitmix64, so nearby values land far apart.
std::uint64_t mix(std::uint64_t signature, std::uint64_t word) {
  std::uint64_t x = signature ^ (word + 0x9E3779B97F4A7C15ull + (signature << 6) + (signature >> 2));
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

std::uint64_t pair(float a, float b) {
  return std::uint64_t(std::bit_cast<std::uint32_t>(a)) << 32 | std::bit_cast<std::uint32_t>(b);
}

std::uint64_t word(Color8 c) {
  return std::uint64_t(c.r) | std::uint64_t(c.g) << 8 | std::uint64_t(c.b) << 16 | std::uint64_t(c.a) << 24;
}

}  // namespace

std::uint64_t FrameCanvas::signatureOf(const Command& c) const {
  std::uint64_t s = mix(std::uint64_t(c.kind), std::uint64_t(c.wrap) << 1 | std::uint64_t(c.additive));
  const TexturedRect& r = c.rect;
  s = mix(mix(mix(mix(mix(s, pair(r.rect.x, r.rect.y)), pair(r.rect.width, r.rect.height)), pair(r.u0, r.v0)),
              pair(r.u1, r.v1)),
          word(r.color));
  if (c.kind == Command::Kind::Fill) return s;
  if (c.pixmap->stamp == 0) return 0;
  s = mix(s, c.pixmap->stamp);
  const std::uint32_t* index = recorded_.indices.data() + c.firstIndex;
  for (std::uint32_t i = 0; i < c.indexCount; ++i) {
    const Vertex& v = recorded_.vertices[index[i]];
    s = mix(mix(mix(s, pair(v.x, v.y)), pair(v.u, v.v)), word(v.color));
  }
  return s ? s : 1;
}

bool FrameCanvas::drawBandAt(int index, std::size_t firstCommand) {
  const int top = index * kBandRows;
  const auto over = [&](const Command& c) {
    return c.bottom >= float(top) - 1 && c.top <= float(top + kBandRows) + 1;
  };
  // The band's pixels follow from its commands since the fill alone; without one they build on the last
  // frame's, so they are always drawn.
  const bool filled = firstCommand < commands_.size() && commands_[firstCommand].kind == Command::Kind::Fill;
  std::uint64_t signature = filled ? 1 : 0;
  for (std::size_t i = firstCommand; i < commands_.size() && signature; ++i)
    if (over(commands_[i])) signature = signatures_[i] ? mix(signature, signatures_[i]) : 0;
  std::uint64_t& last = bandSignatures_[std::size_t(index)];
  if (keepUnchangedBands && signature && signature == last) return false;
  Target band = target;
  band.clipTop = top;
  band.clipBottom = top + kBandRows;
  for (std::size_t i = firstCommand; i < commands_.size(); ++i)
    if (over(commands_[i])) drawBand(commands_[i], band);
  last = signature;
  return true;
}

void FrameCanvas::flush() {
  const int bands = (target.height + kBandRows - 1) / kBandRows;
  if (target.pixels != drawnTarget_.pixels || target.width != drawnTarget_.width ||
      target.height != drawnTarget_.height || target.pitch != drawnTarget_.pitch) {
    bandSignatures_.assign(std::size_t(std::max(bands, 0)), 0);
    drawnTarget_ = target;
  }
  // A fill covers every band, so what came before the last one never shows.
  std::size_t first = commands_.size();
  while (first > 0 && commands_[first - 1].kind != Command::Kind::Fill) --first;
  first = first > 0 ? first - 1 : 0;
  signatures_.resize(commands_.size());
  for (std::size_t i = first; i < commands_.size(); ++i) signatures_[i] = signatureOf(commands_[i]);
  drawnBands_.resize(bandSignatures_.size());
  const auto drawOne = [&](int index) { drawnBands_[std::size_t(index)] = drawBandAt(index, first); };
  if (workers)
    workers->forEach(bands, drawOne);
  else
    for (int i = 0; i < bands; ++i) drawOne(i);
  keptBands_ += std::count(drawnBands_.begin(), drawnBands_.end(), 0);
  commands_.clear();
  recorded_.clear();
}

}  // namespace lawh::raster
