/*
 * Turns shapes into recorded commands and draws them later, band by band. quad() ends in rect() or
 * triangles(), where turn and clip are worked into the stored coordinates, so the later stages
 * need neither. flush() finds the last fill, signs the commands and the bands, draws the bands
 * that cannot be kept, and empties the record. The target has to be set before recording, because
 * fill() reads its height, and pixmaps are held by pointer until flush() is done.
 */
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

// Pixmap rows count from the top, so v is flipped: in a texture 100 high, a rectangle at y 20 with
// height 30 gives v0 = 0.5 and v1 = 0.8. Without a usable texture the box is the whole picture.
UvBox spriteUv(const Sprite& sprite) {
  if (!sprite.texture || sprite.texture->width() <= 0 || sprite.texture->height() <= 0) return {};
  const Rect r = sprite.pixelRect();  // texture pixels from the bottom-left
  const float w = float(sprite.texture->width()), h = float(sprite.texture->height());
  return {r.x / w, 1 - (r.y + r.height) / h, (r.x + r.width) / w, 1 - r.y / h};
}

UvBox materialUv(UvBox box, const Material& m) {
  const Vec2 s = m.textureScale, o = m.textureOffset;
  // Flips v to count from the bottom, applies scale and offset, and flips back: at scale 2 and
  // offset 0, v from 0 to 1 becomes -1 to 1.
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

// Callers complete the command through commands_.back() directly afterwards, so nothing else may
// be recorded in between.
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
  // This overwrites the shared scratch mesh, so a shape being built there has to be handed on
  // before quad() is called.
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
  // A Rect command has no additive form: drawBand() reads that flag for triangles alone.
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
    // rect() may pass turnedMesh_ itself; any other mesh is copied, so the caller's stays
    // unturned.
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
  // All meshes share one vertex list, so indices are shifted by its size so far: after 10
  // vertices, index 2 is stored as 12.
  const auto base = std::uint32_t(recorded_.vertices.size());
  float top = m.vertices.front().y, bottom = top;
  for (const Vertex& v : m.vertices) {
    top = std::min(top, v.y), bottom = std::max(bottom, v.y);
    recorded_.vertices.push_back(v);
  }
  record(Command::Kind::Triangles, &pixmap, wrap, top, bottom);
  commands_.back().additive = additive_;
  commands_.back().firstVertex = base;
  commands_.back().vertexCount = std::uint32_t(m.vertices.size());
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
        // Triangles more than a row away from the band are skipped, so a tall mesh does not cost
        // each band all its triangles.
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

// One more word into a signature: xor, multiply by an odd number, rotate. Each step is a bijection of
// the signature so far, so two runs of words that differ in a single word never end equal.
std::uint64_t mix(std::uint64_t signature, std::uint64_t word) {
  return std::rotl((signature ^ word) * 0x9E3779B97F4A7C15ull, 29);
}

// Floats are compared by their bits: 0.0 and -0.0 differ, which costs a redraw at most.
std::uint64_t pair(float a, float b) {
  return std::uint64_t(std::bit_cast<std::uint32_t>(a)) << 32 | std::bit_cast<std::uint32_t>(b);
}

std::uint64_t word(Color8 c) {
  return std::uint64_t(c.r) | std::uint64_t(c.g) << 8 | std::uint64_t(c.b) << 16 | std::uint64_t(c.a) << 24;
}

}  // namespace

// Clip and turn need no words of their own, since the recorded coordinates already contain them.
std::uint64_t FrameCanvas::signatureOf(const Command& c) const {
  std::uint64_t s = mix(std::uint64_t(c.kind), std::uint64_t(c.wrap) << 1 | std::uint64_t(c.additive));
  const TexturedRect& r = c.rect;
  s = mix(mix(mix(mix(mix(s, pair(r.rect.x, r.rect.y)), pair(r.rect.width, r.rect.height)), pair(r.u0, r.v0)),
              pair(r.u1, r.v1)),
          word(r.color));
  if (c.kind == Command::Kind::Fill) return s;
  if (c.pixmap->stamp == 0) return 0;
  s = mix(mix(s, c.pixmap->stamp), std::uint64_t(c.vertexCount) << 32 | c.indexCount);
  for (const Vertex& v : std::span(recorded_.vertices).subspan(c.firstVertex, c.vertexCount))
    s = mix(mix(mix(s, pair(v.x, v.y)), pair(v.u, v.v)), word(v.color));
  // Indices count from the command's own first vertex, so a shape keeps its signature when others
  // are recorded before it: a stored 12 with first vertex 10 counts as 2.
  for (std::uint32_t i : std::span(recorded_.indices).subspan(c.firstIndex, c.indexCount))
    s = mix(s, i - c.firstVertex);
  // 0 is reserved for "not known".
  return s ? s : 1;
}

namespace {

// Whether a command over rows [top, bottom] may touch the band from row `bandTop`.
bool overBand(float top, float bottom, int bandTop) {
  // The extra row at both ends errs towards including a command: rows 10 to 31 count as over the
  // band from row 32. signBands() and drawBandAt() must share this test, or a band could be kept
  // although a command drawn in it had changed.
  return bottom >= float(bandTop) - 1 && top <= float(bandTop + FrameCanvas::kBandRows) + 1;
}

}  // namespace

void FrameCanvas::signBands(std::size_t first) {
  // A band's pixels follow from its commands since the fill alone; without one they build on the last
  // frame's, so such a band is always drawn.
  const bool filled = first < commands_.size() && commands_[first].kind == Command::Kind::Fill;
  // 1 starts a signature and 0 means the band must be drawn. Once 0, it stays 0 through the loop
  // below, so one picture of unknown stamp is enough.
  signing_.assign(bandSignatures_.size(), filled ? 1 : 0);
  const int bands = int(signing_.size());
  // Clamped first, since converting a float too large for int is undefined.
  const auto bandOf = [](float row) { return int(std::floor(std::clamp(row, -1e6f, 1e8f) / kBandRows)); };
  for (std::size_t i = first; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    if (!(c.top <= c.bottom)) continue;  // not a number: over no band
    // The bands it may touch and one more on each side; overBand() decides.
    const int from = std::max(bandOf(c.top) - 2, 0), to = std::min(bandOf(c.bottom) + 1, bands - 1);
    // Rows 40 to 70 try bands 0 to 3, and overBand() leaves 1 and 2.
    for (int b = from; b <= to; ++b) {
      std::uint64_t& s = signing_[std::size_t(b)];
      if (s && overBand(c.top, c.bottom, b * kBandRows)) s = signatures_[i] ? mix(s, signatures_[i]) : 0;
    }
  }
}

void FrameCanvas::drawBandAt(int index, std::size_t first) const {
  // Each call sets the clip rows on its own copy of the target, so workers can draw different
  // bands at the same time.
  Target band = target;
  band.clipTop = index * kBandRows;
  band.clipBottom = band.clipTop + kBandRows;
  for (std::size_t i = first; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    if (overBand(c.top, c.bottom, band.clipTop)) drawBand(c, band);
  }
}

void FrameCanvas::flush() {
  const int bands = (target.height + kBandRows - 1) / kBandRows;
  if (target.pixels != drawnTarget_.pixels || target.width != drawnTarget_.width ||
      target.height != drawnTarget_.height || target.pitch != drawnTarget_.pitch) {
    // 0 never passes the test for keeping a band, so all are drawn. The size set here is also the
    // one signBands() works with.
    bandSignatures_.assign(std::size_t(std::max(bands, 0)), 0);
    drawnTarget_ = target;
  }
  // A fill covers every band, so what came before the last one never shows.
  std::size_t first = commands_.size();
  while (first > 0 && commands_[first - 1].kind != Command::Kind::Fill) --first;
  // The loop stops one past the last fill: for rect, fill, rect this gives 1, and without a fill
  // 0.
  first = first > 0 ? first - 1 : 0;
  // On this thread: handing the signatures to the workers cost more in wake-ups than it saved.
  signatures_.resize(commands_.size());
  for (std::size_t i = first; i < commands_.size(); ++i) signatures_[i] = signatureOf(commands_[i]);
  signBands(first);
  drawnBands_.assign(bandSignatures_.size(), 0);
  bandsToDraw_.clear();
  for (int b = 0; b < bands; ++b) {
    const std::uint64_t now = signing_[std::size_t(b)];
    // Keeping a band relies on the target still holding the last flush's pixels, so nothing else
    // may write there in between.
    if (keepUnchangedBands && now && now == bandSignatures_[std::size_t(b)]) continue;
    bandsToDraw_.push_back(b);
    drawnBands_[std::size_t(b)] = 1;
  }
  const auto drawOne = [&](int i) { drawBandAt(bandsToDraw_[std::size_t(i)], first); };
  const int drawn = int(bandsToDraw_.size());
  // The workers read commands_ and recorded_, so forEach() has to finish before these are cleared
  // below.
  if (workers)
    workers->forEach(drawn, drawOne);
  else
    for (int i = 0; i < drawn; ++i) drawOne(i);
  // This frame's signatures become the ones to compare with next time; signBands() fills signing_
  // anew.
  bandSignatures_.swap(signing_);
  keptBands_ += bands - drawn;
  commands_.clear();
  recorded_.clear();
}

}  // namespace lawh::raster
