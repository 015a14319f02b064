#include "platform/sdl_render_raster.h"

#include <algorithm>
#include <cmath>

namespace lawh::raster {

namespace {

constexpr float kFixedOne = 65536.0f;  // 16.16 fixed point for texture coordinates and tints

// A premultiplied tint, each channel 0..256 (256 = leave as is); r, g, b never exceed a.
struct Tint {
  int r = 256, g = 256, b = 256, a = 256;
  bool identity() const { return r == 256 && g == 256 && b == 256 && a == 256; }
};

struct TintF {
  float r, g, b, a;
};

TintF premultiplied(Color8 c) {
  float a = c.a * (256.0f / 255.0f);
  return {c.r * a / 255.0f, c.g * a / 255.0f, c.b * a / 255.0f, a};
}

Tint toTint(TintF t) {
  auto channel = [](float v) { return std::clamp(int(v + 0.5f), 0, 256); };
  Tint out{channel(t.r), channel(t.g), channel(t.b), channel(t.a)};
  out.r = std::min(out.r, out.a);
  out.g = std::min(out.g, out.a);
  out.b = std::min(out.b, out.a);
  return out;
}

// Rounded, and the same for every channel, so a channel that was at most its alpha stays so.
inline std::uint32_t modulate(std::uint32_t s, const Tint& t) {
  std::uint32_t a = ((s >> 24) * std::uint32_t(t.a) + 128) >> 8;
  std::uint32_t r = (((s >> 16) & 0xFF) * std::uint32_t(t.r) + 128) >> 8;
  std::uint32_t g = (((s >> 8) & 0xFF) * std::uint32_t(t.g) + 128) >> 8;
  std::uint32_t b = ((s & 0xFF) * std::uint32_t(t.b) + 128) >> 8;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Source over destination with a premultiplied source; the sum never carries into the next channel
// because each source channel is at most its alpha.
inline void blend(std::uint32_t& d, std::uint32_t s) {
  const std::uint32_t a = s >> 24;
  if (a == 255) {
    d = s & 0xFFFFFF;
  } else if (a != 0) {
    const std::uint32_t keep = 256 - a;
    const std::uint32_t rb = (((d & 0xFF00FF) * keep) >> 8) & 0xFF00FF;
    const std::uint32_t g = (((d & 0x00FF00) * keep) >> 8) & 0x00FF00;
    d = (s & 0xFFFFFF) + rb + g;
  }
}

struct SpanTints {
  Tint flat;                                    // when not graded
  std::int32_t r = 0, g = 0, b = 0, a = 0;      // 16.16, when graded
  std::int32_t dr = 0, dg = 0, db = 0, da = 0;  // per pixel
};

enum class Address { Clamp, Repeat, Inside };  // Inside: every sample is known to fall inside the texture

// One row of pixels [x0, x1) at texture position (u, v) (16.16 texels), stepping (du, dv) per pixel.
template <Address A, bool Graded, bool Tinted>
inline void spanLoop(std::uint32_t* row, int x0, int x1, const Pixmap& tex, std::int64_t u, std::int64_t v,
                     std::int64_t du, std::int64_t dv, SpanTints t) {
  const std::uint32_t* texels = tex.texels.data();
  const int w = tex.width, h = tex.height;
  const std::int64_t periodU = std::int64_t(w) << 16, periodV = std::int64_t(h) << 16;
  for (int x = x0; x < x1; ++x) {
    int iu = int(u >> 16), iv = int(v >> 16);
    if constexpr (A == Address::Clamp) {
      iu = iu < 0 ? 0 : (iu >= w ? w - 1 : iu);
      iv = iv < 0 ? 0 : (iv >= h ? h - 1 : iv);
    }
    std::uint32_t s = texels[iv * w + iu];
    if constexpr (Graded) {
      // Interpolated channels can round a hair above alpha; premultiplied colour must never exceed it.
      int a = t.a >> 16;
      s = modulate(s, Tint{std::min(t.r >> 16, a), std::min(t.g >> 16, a), std::min(t.b >> 16, a), a});
      t.r += t.dr, t.g += t.dg, t.b += t.db, t.a += t.da;
    } else if constexpr (Tinted) {
      s = modulate(s, t.flat);
    }
    blend(row[x], s);
    u += du;
    v += dv;
    if constexpr (A == Address::Repeat) {
      if (u >= periodU) u -= periodU;
      else if (u < 0) u += periodU;
      if (v >= periodV) v -= periodV;
      else if (v < 0) v += periodV;
    }
  }
}

template <bool Repeat, bool Graded, bool Tinted>
inline void span(std::uint32_t* row, int x0, int x1, const Pixmap& tex, std::int64_t u, std::int64_t v,
                 std::int64_t du, std::int64_t dv, const SpanTints& t) {
  const std::int64_t periodU = std::int64_t(tex.width) << 16, periodV = std::int64_t(tex.height) << 16;
  if constexpr (Repeat) {
    // Sampling is periodic, so whole periods of a step change nothing; what is left stays below one.
    du %= periodU;
    dv %= periodV;
    u %= periodU;
    if (u < 0) u += periodU;
    v %= periodV;
    if (v < 0) v += periodV;
    spanLoop<Address::Repeat, Graded, Tinted>(row, x0, x1, tex, u, v, du, dv, t);
  } else {
    // Most spans stay inside the texture from end to end; they skip the per-pixel clamp.
    const std::int64_t n = x1 - x0 - 1, uEnd = u + du * n, vEnd = v + dv * n;
    bool inside = std::min(u, uEnd) >= 0 && std::max(u, uEnd) < periodU && std::min(v, vEnd) >= 0 &&
                  std::max(v, vEnd) < periodV;
    if (inside)
      spanLoop<Address::Inside, Graded, Tinted>(row, x0, x1, tex, u, v, du, dv, t);
    else
      spanLoop<Address::Clamp, Graded, Tinted>(row, x0, x1, tex, u, v, du, dv, t);
  }
}

inline std::int64_t fixed(float v) { return std::int64_t(v * kFixedOne); }

// ceil for values in [-1, 2^24]; std::ceil is a library call without SSE4.1, and this runs on every row.
inline int ceilSmall(float x) {
  int i = int(x);
  return i + (float(i) < x);
}

// Pixel columns [first, last) whose centres lie in [from, to), kept inside [0, limit).
inline void coveredRange(float from, float to, int limit, int& first, int& last) {
  first = std::max(ceilSmall(std::clamp(from - 0.5f, -1.0f, float(limit))), 0);
  last = std::min(ceilSmall(std::clamp(to - 0.5f, -1.0f, float(limit))), limit);
}

// A triangle with its vertices ordered top to bottom (ties left to right) and its attribute planes:
// value(x, y) = at + dx * x + dy * y, with u and v in texels and the tint premultiplied 0..256.
struct Setup {
  Vertex p0, p1, p2;
  float u, dudx, dudy, v, dvdx, dvdy;
  TintF c, cdx, cdy;
  SpanTints tints;
  bool graded = false;
};

bool setUp(const Pixmap& tex, Vertex p0, Vertex p1, Vertex p2, Setup& s) {
  auto above = [](const Vertex& a, const Vertex& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); };
  if (above(p1, p0)) std::swap(p0, p1);
  if (above(p2, p1)) std::swap(p1, p2);
  if (above(p1, p0)) std::swap(p0, p1);
  const float ex1 = p1.x - p0.x, ey1 = p1.y - p0.y, ex2 = p2.x - p0.x, ey2 = p2.y - p0.y;
  const float area2 = ex1 * ey2 - ex2 * ey1;
  if (!(std::fabs(area2) > 1e-6f)) return false;
  s.p0 = p0, s.p1 = p1, s.p2 = p2;
  auto plane = [&](float f0, float f1, float f2, float& at, float& dx, float& dy) {
    dx = ((f1 - f0) * ey2 - (f2 - f0) * ey1) / area2;
    dy = ((f2 - f0) * ex1 - (f1 - f0) * ex2) / area2;
    at = f0 - dx * p0.x - dy * p0.y;
  };
  const float w = float(tex.width), h = float(tex.height);
  plane(p0.u * w, p1.u * w, p2.u * w, s.u, s.dudx, s.dudy);
  plane(p0.v * h, p1.v * h, p2.v * h, s.v, s.dvdx, s.dvdy);
  s.graded = !(p0.color == p1.color && p1.color == p2.color);
  TintF c0 = premultiplied(p0.color);
  s.tints.flat = toTint(c0);
  if (s.graded) {
    TintF c1 = premultiplied(p1.color), c2 = premultiplied(p2.color);
    plane(c0.r, c1.r, c2.r, s.c.r, s.cdx.r, s.cdy.r);
    plane(c0.g, c1.g, c2.g, s.c.g, s.cdx.g, s.cdy.g);
    plane(c0.b, c1.b, c2.b, s.c.b, s.cdx.b, s.cdy.b);
    plane(c0.a, c1.a, c2.a, s.c.a, s.cdx.a, s.cdy.a);
  }
  return true;
}

// Interpolates the tint between the span's clamped ends, so rounding never leaves 0..256.
void gradeSpan(const Setup& s, float xFirst, float yc, int count, SpanTints& t) {
  const int steps = std::max(count - 1, 1);
  auto channel = [&](float at, float dx, float dy, std::int32_t& v, std::int32_t& dv) {
    float start = std::clamp(at + dx * xFirst + dy * yc, 0.0f, 256.0f);
    float end = std::clamp(at + dx * (xFirst + float(count - 1)) + dy * yc, 0.0f, 256.0f);
    v = std::int32_t(start * kFixedOne);
    dv = std::int32_t((end - start) * kFixedOne) / steps;
  };
  channel(s.c.r, s.cdx.r, s.cdy.r, t.r, t.dr);
  channel(s.c.g, s.cdx.g, s.cdy.g, t.g, t.dg);
  channel(s.c.b, s.cdx.b, s.cdy.b, t.b, t.db);
  channel(s.c.a, s.cdx.a, s.cdy.a, t.a, t.da);
}

template <bool Repeat, bool Graded, bool Tinted>
void fillTriangle(const Target& target, const Pixmap& tex, const Setup& s) {
  const Vertex &p0 = s.p0, &p1 = s.p1, &p2 = s.p2;
  int rowFirst, rowLast;
  coveredRange(p0.y, p2.y, target.height, rowFirst, rowLast);
  // Each edge runs from its upper to its lower end, so two triangles sharing it compute the same x.
  const float slopeLong = (p2.x - p0.x) / (p2.y - p0.y);
  const float slopeUpper = p1.y > p0.y ? (p1.x - p0.x) / (p1.y - p0.y) : 0.0f;
  const float slopeLower = p2.y > p1.y ? (p2.x - p1.x) / (p2.y - p1.y) : 0.0f;
  const std::int64_t du = fixed(s.dudx), dv = fixed(s.dvdx);
  SpanTints tints = s.tints;
  for (int row = rowFirst; row < rowLast; ++row) {
    const float yc = row + 0.5f;
    const float xa = p0.x + (yc - p0.y) * slopeLong;
    const float xb = yc < p1.y ? p0.x + (yc - p0.y) * slopeUpper : p1.x + (yc - p1.y) * slopeLower;
    int first, last;
    coveredRange(std::min(xa, xb), std::max(xa, xb), target.width, first, last);
    if (first >= last) continue;
    const float xc = first + 0.5f;
    if constexpr (Graded) gradeSpan(s, xc, yc, last - first, tints);
    span<Repeat, Graded, Tinted>(target.row(row), first, last, tex, fixed(s.u + s.dudx * xc + s.dudy * yc),
                                 fixed(s.v + s.dvdx * xc + s.dvdy * yc), du, dv, tints);
  }
}

void drawTriangle(const Target& target, const Pixmap& tex, Wrap wrap, const Vertex& a, const Vertex& b,
                  const Vertex& c) {
  Setup s;
  if (!setUp(tex, a, b, c, s)) return;
  const bool repeat = wrap == Wrap::Repeat, tinted = !s.tints.flat.identity();
  if (repeat) {
    if (s.graded) return fillTriangle<true, true, true>(target, tex, s);
    if (tinted) return fillTriangle<true, false, true>(target, tex, s);
    return fillTriangle<true, false, false>(target, tex, s);
  }
  if (s.graded) return fillTriangle<false, true, true>(target, tex, s);
  if (tinted) return fillTriangle<false, false, true>(target, tex, s);
  fillTriangle<false, false, false>(target, tex, s);
}

Pixmap solid(int width, int height, float (*alphaAt)(float x, float y)) {
  Pixmap t;
  t.width = width;
  t.height = height;
  t.texels.resize(std::size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float fx = (x + 0.5f) / width, fy = (y + 0.5f) / height;
      std::uint32_t a = std::uint32_t(std::clamp(alphaAt(fx, fy), 0.0f, 1.0f) * 255 + 0.5f);
      t.texels[std::size_t(y) * width + x] = (a << 24) | (a << 16) | (a << 8) | a;
    }
  return t;
}

// Alpha across a line texture: 1 in the middle, falling smoothly to 0 at both edges.
float edgeFade(float across) {
  constexpr float kBand = 0.18f;  // of the width, on each side
  float e = std::min(across, 1 - across) / kBand;
  e = std::clamp(e, 0.0f, 1.0f);
  return e * e * (3 - 2 * e);
}

}  // namespace

Pixmap fromImage(const Image& image, bool softEdge) {
  Pixmap t;
  if (image.empty()) return t;
  t.width = image.width;
  t.height = image.height;
  t.texels.resize(std::size_t(t.width) * t.height);
  for (int y = 0; y < t.height; ++y) {
    float fade = softEdge ? edgeFade((y + 0.5f) / t.height) : 1.0f;
    for (int x = 0; x < t.width; ++x) {
      const std::uint8_t* p = image.at(x, y);
      std::uint32_t r = p[0], g = image.channels >= 3 ? p[1] : p[0], b = image.channels >= 3 ? p[2] : p[0];
      std::uint32_t a = image.channels == 4 ? p[3] : (image.channels == 2 ? p[1] : 255);
      a = std::uint32_t(a * fade + 0.5f);
      r = (r * a + 127) / 255, g = (g * a + 127) / 255, b = (b * a + 127) / 255;
      t.texels[std::size_t(y) * t.width + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return t;
}

const Pixmap& whiteTexel() {
  static const Pixmap t = solid(1, 1, [](float, float) { return 1.0f; });
  return t;
}

const Pixmap& softLine() {
  static const Pixmap t = solid(1, 32, [](float, float y) { return edgeFade(y); });
  return t;
}

const Pixmap& softDot() {
  static const Pixmap t = solid(32, 32, [](float x, float y) {
    float d = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f)) * 2;  // 0 centre, 1 rim
    float e = std::clamp((1 - d) / 0.6f, 0.0f, 1.0f);
    return e * e * (3 - 2 * e);
  });
  return t;
}

void drawTriangles(const Target& target, const Pixmap& texture, Wrap wrap, std::span<const Vertex> vertices,
                   std::span<const std::uint32_t> indices) {
  if (texture.empty() || !target.pixels) return;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    drawTriangle(target, texture, wrap, vertices[a], vertices[b], vertices[c]);
  }
}

namespace {

template <bool Repeat, bool Tinted>
void fillRect(const Target& target, const Pixmap& tex, const TexturedRect& r, int colFirst, int colLast,
              int rowFirst, int rowLast, const SpanTints& tints) {
  const float w = float(tex.width), h = float(tex.height);
  const float dudx = (r.u1 - r.u0) * w / r.rect.width, dvdy = (r.v1 - r.v0) * h / r.rect.height;
  const std::int64_t u = fixed(r.u0 * w + (colFirst + 0.5f - r.rect.x) * dudx), du = fixed(dudx);
  for (int row = rowFirst; row < rowLast; ++row) {
    const float v = r.v0 * h + (row + 0.5f - r.rect.y) * dvdy;
    span<Repeat, false, Tinted>(target.row(row), colFirst, colLast, tex, u, fixed(v), du, 0, tints);
  }
}

}  // namespace

void drawRect(const Target& target, const Pixmap& tex, Wrap wrap, const TexturedRect& r) {
  if (tex.empty() || !target.pixels || !(r.rect.width > 0) || !(r.rect.height > 0)) return;
  int colFirst, colLast, rowFirst, rowLast;
  coveredRange(r.rect.x, r.rect.x + r.rect.width, target.width, colFirst, colLast);
  coveredRange(r.rect.y, r.rect.y + r.rect.height, target.height, rowFirst, rowLast);
  if (colFirst >= colLast || rowFirst >= rowLast) return;
  SpanTints tints;
  tints.flat = toTint(premultiplied(r.color));
  const bool tinted = !tints.flat.identity();
  if (wrap == Wrap::Repeat) {
    if (tinted) return fillRect<true, true>(target, tex, r, colFirst, colLast, rowFirst, rowLast, tints);
    return fillRect<true, false>(target, tex, r, colFirst, colLast, rowFirst, rowLast, tints);
  }
  if (tinted) return fillRect<false, true>(target, tex, r, colFirst, colLast, rowFirst, rowLast, tints);
  fillRect<false, false>(target, tex, r, colFirst, colLast, rowFirst, rowLast, tints);
}

}  // namespace lawh::raster
