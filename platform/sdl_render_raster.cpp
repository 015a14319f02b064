#include "platform/sdl_render_raster.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lawh::raster {

namespace {

constexpr float kFixedOne = 65536.0f;  // 16.16 fixed point for texture coordinates and tints

// A premultiplied tint, each channel 0..256 (256 = leave as is); r, g, b never exceed a.
struct Tint {
  int r = 256, g = 256, b = 256, a = 256;
  bool identity() const { return r == 256 && g == 256 && b == 256 && a == 256; }
};

struct TintF {
  float r = 0, g = 0, b = 0, a = 0;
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

// Inside: every sample of the shape falls on the texture or its border, so none needs clamping.
enum class Address { Inside, Clamp, Repeat };
// Plain: texels as they are; Flat: one tint; Graded: a tint that changes from pixel to pixel.
enum class Shade { Plain, Flat, Graded };

// Walks the texture along a span: (u, v) in 16.16 texels, stepping (du, dv) per pixel.
template <Address A>
struct Sampler {
  const std::uint32_t* origin;
  int stride, w, h;
  std::int64_t u, v, du, dv;

  std::uint32_t next() {
    int iu = int(u >> 16), iv = int(v >> 16);
    if constexpr (A == Address::Clamp) {
      iu = iu < 0 ? 0 : (iu >= w ? w - 1 : iu);
      iv = iv < 0 ? 0 : (iv >= h ? h - 1 : iv);
    }
    u += du;
    v += dv;
    if constexpr (A == Address::Repeat) {
      const std::int64_t periodU = std::int64_t(w) << 16, periodV = std::int64_t(h) << 16;
      if (u >= periodU)
        u -= periodU;
      else if (u < 0)
        u += periodU;
      if (v >= periodV)
        v -= periodV;
      else if (v < 0)
        v += periodV;
    }
    return origin[iv * stride + iu];
  }
};

// The tint of a span: flat, or graded from `start` by `step` per pixel (16.16 channels).
struct SpanTint {
  Tint flat;
  std::int32_t r = 0, g = 0, b = 0, a = 0;
  std::int32_t dr = 0, dg = 0, db = 0, da = 0;

  // Interpolated channels can round a hair past their range or above alpha; they never may.
  Tint graded() const {
    const int alpha = std::clamp(a >> 16, 0, 256);
    auto channel = [&](std::int32_t c) { return std::clamp(c >> 16, 0, alpha); };
    return {channel(r), channel(g), channel(b), alpha};
  }
  void advance() { r += dr, g += dg, b += db, a += da; }
};

#if defined(__SSE2__)
// Four pixels at a time, one pixel to a 32-bit lane and its channels in pairs on 16-bit lanes: blue
// and red ("rb", 0x00RR00BB), green and alpha ("ga", 0x00AA00GG); the same arithmetic as modulate()
// and blend(). `tintOf(rb, ga)` gives the four pixels' tints in that layout and says whether to apply
// them. A last group of fewer than four pixels is drawn as four, the ones past the span with clear
// texels, which leave their pixels as they were; `rowEnd` keeps it on the row. The frame's unused top
// byte is left as it falls.
// The next `n` samples (up to four) as four pixels; the ones past `n` are clear.
template <class Samples>
inline __m128i nextFour(Samples& s, int n) {
  const std::uint32_t s0 = s.next(), s1 = n > 1 ? s.next() : 0, s2 = n > 2 ? s.next() : 0,
                      s3 = n > 3 ? s.next() : 0;
  return _mm_set_epi32(int(s3), int(s2), int(s1), int(s0));
}

template <class Samples, class TintOf>
int blendFours(std::uint32_t* row, int x, int x1, int rowEnd, Samples& s, TintOf tintOf) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), low = _mm_set1_epi32(0x00FF00FF);
  const __m128i alphaOne = _mm_set1_epi32(256), channelMax = _mm_set1_epi16(255);
  for (; x < x1 && x + 4 <= rowEnd; x += 4) {
    __m128i tintRb, tintGa;
    const bool tinted = tintOf(tintRb, tintGa);
    const __m128i src = nextFour(s, x1 - x);
    const int clear = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_srli_epi32(src, 24), zero)));
    if (clear == 0xF) continue;  // premultiplied: nothing to add
    __m128i* d = reinterpret_cast<__m128i*>(row + x);
    if (!tinted &&
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_srli_epi32(src, 24), _mm_set1_epi32(255))) == 0xFFFF) {
      _mm_storeu_si128(d, src);  // all opaque: they replace what was there
      continue;
    }
    __m128i rb = _mm_and_si128(src, low), ga = _mm_srli_epi16(src, 8);
    if (tinted) {
      rb = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(rb, tintRb), half), 8);
      ga = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(ga, tintGa), half), 8);
    }
    const __m128i keep = _mm_sub_epi32(alphaOne, _mm_srli_epi32(ga, 16));
    const __m128i keepBoth = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
    const __m128i dst = _mm_loadu_si128(d);
    const __m128i dRb = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(dst, low), keepBoth), 8);
    const __m128i dGa = _mm_srli_epi16(_mm_mullo_epi16(_mm_srli_epi16(dst, 8), keepBoth), 8);
    // A graded tint may round a colour a hair above its alpha; no channel may pass 255 into the next.
    const __m128i outRb = _mm_min_epi16(_mm_add_epi16(rb, dRb), channelMax);
    const __m128i outGa = _mm_min_epi16(_mm_add_epi16(ga, dGa), channelMax);
    _mm_storeu_si128(d, _mm_or_si128(outRb, _mm_slli_epi16(outGa, 8)));
  }
  return x;
}

template <Shade S, class Samples>
int blendFours(std::uint32_t* row, int x, int x1, int rowEnd, Samples& s, SpanTint& t) {
  if constexpr (S != Shade::Graded) {
    const Tint& f = t.flat;
    const __m128i rb = _mm_set1_epi32((f.r << 16) | f.b), ga = _mm_set1_epi32((f.a << 16) | f.g);
    return std::min(x1, blendFours(row, x, x1, rowEnd, s, [&](__m128i& tintRb, __m128i& tintGa) {
                      tintRb = rb, tintGa = ga;
                      return S == Shade::Flat;
                    }));
  } else {
    // Tints in 64ths, stepping four pixels at a time.
    auto pairs = [](std::int32_t lowAt, std::int32_t lowBy, std::int32_t highAt, std::int32_t highBy) {
      auto lanes = [&](std::int32_t at, std::int32_t by) {
        return _mm_srai_epi32(_mm_add_epi32(_mm_set1_epi32(at), _mm_set_epi32(3 * by, 2 * by, by, 0)), 10);
      };
      return _mm_or_si128(_mm_and_si128(lanes(lowAt, lowBy), _mm_set1_epi32(0xFFFF)),
                          _mm_slli_epi32(lanes(highAt, highBy), 16));
    };
    __m128i rb64 = pairs(t.b, t.db, t.r, t.dr), ga64 = pairs(t.g, t.dg, t.a, t.da);
    auto step = [](std::int32_t lowBy, std::int32_t highBy) {
      return _mm_set1_epi32(
          int((std::uint32_t(std::uint16_t((lowBy * 4) >> 10))) | (std::uint32_t((highBy * 4) >> 10) << 16)));
    };
    const __m128i rbStep = step(t.db, t.dr), gaStep = step(t.dg, t.da), zero = _mm_setzero_si128();
    // Rounding may take a channel a hair below 0 near a span's end; never below.
    const int done = std::min(x1, blendFours(row, x, x1, rowEnd, s, [&](__m128i& tintRb, __m128i& tintGa) {
                                tintRb = _mm_max_epi16(_mm_srai_epi16(rb64, 6), zero);
                                tintGa = _mm_max_epi16(_mm_srai_epi16(ga64, 6), zero);
                                rb64 = _mm_add_epi16(rb64, rbStep);
                                ga64 = _mm_add_epi16(ga64, gaStep);
                                return true;
                              }));
    const int drawn = done - x;  // the pixels left for the scalar loop go on from here
    t.r += t.dr * drawn, t.g += t.dg * drawn, t.b += t.db * drawn, t.a += t.da * drawn;
    return done;
  }
}
#endif

// Samples along one row of the texture, one step of `du` per pixel (upright rectangles, inside).
struct RowSampler {
  const std::uint32_t* texels;  // the texture row
  std::int64_t u, du;
  std::uint32_t next() {
    std::uint32_t t = texels[u >> 16];
    u += du;
    return t;
  }
};

// One row of pixels [x0, x1) with the samples `s` gives.
template <Shade S, class Samples>
void runSpan(std::uint32_t* row, int x0, int x1, [[maybe_unused]] int rowEnd, Samples& s, SpanTint t) {
  int x = x0;
#if defined(__SSE2__)
  x = blendFours<S>(row, x0, x1, rowEnd, s, t);
#endif
  for (; x < x1; ++x) {
    std::uint32_t texel = s.next();
    if constexpr (S == Shade::Graded) {
      texel = modulate(texel, t.graded());
      t.advance();
    } else if constexpr (S == Shade::Flat) {
      texel = modulate(texel, t.flat);
    }
    blend(row[x], texel);
  }
}

// One row of pixels [x0, x1) starting at texture position (u, v).
template <Address A, Shade S>
void fillSpan(std::uint32_t* row, int x0, int x1, int rowEnd, const Pixmap& tex, std::int64_t u,
              std::int64_t v, std::int64_t du, std::int64_t dv, const SpanTint& t) {
  if constexpr (A == Address::Repeat) {
    // Sampling is periodic, so whole periods of a step change nothing; what is left stays below one.
    const std::int64_t periodU = std::int64_t(tex.width) << 16, periodV = std::int64_t(tex.height) << 16;
    du %= periodU, dv %= periodV, u %= periodU, v %= periodV;
    if (u < 0) u += periodU;
    if (v < 0) v += periodV;
  }
  Sampler<A> s{tex.origin(), tex.stride(), tex.width, tex.height, u, v, du, dv};
  runSpan<S>(row, x0, x1, rowEnd, s, t);
}

inline std::int64_t fixed(float v) {
  return std::int64_t(v * kFixedOne);
}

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

// The same for the rows of the target that are drawn.
inline void coveredRows(const Target& t, float from, float to, int& first, int& last) {
  coveredRange(from, to, t.height, first, last);
  first = std::max(first, t.firstRow());
  last = std::min(last, t.endRow());
}

// Within the texture and its border: no sample between these texel coordinates needs clamping.
bool insideTexture(const Pixmap& tex, float uMin, float uMax, float vMin, float vMax) {
  return uMin >= -0.5f && vMin >= -0.5f && uMax <= float(tex.width) + 0.5f &&
         vMax <= float(tex.height) + 0.5f;
}

// A triangle with its vertices ordered top to bottom (ties left to right) and its attribute planes:
// value(x, y) = at + dx * x + dy * y, with u and v in texels and the tint premultiplied 0..256.
struct Setup {
  Vertex p0, p1, p2;
  float u, dudx, dudy, v, dvdx, dvdy;
  TintF c, cdx, cdy;
  Tint flat;
  bool graded = false;
  bool inside = false;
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
  s.inside = insideTexture(tex, std::min({p0.u, p1.u, p2.u}) * w, std::max({p0.u, p1.u, p2.u}) * w,
                           std::min({p0.v, p1.v, p2.v}) * h, std::max({p0.v, p1.v, p2.v}) * h);
  s.graded = !(p0.color == p1.color && p1.color == p2.color);
  const TintF c0 = premultiplied(p0.color);
  s.flat = toTint(c0);
  if (s.graded) {
    const TintF c1 = premultiplied(p1.color), c2 = premultiplied(p2.color);
    plane(c0.r, c1.r, c2.r, s.c.r, s.cdx.r, s.cdy.r);
    plane(c0.g, c1.g, c2.g, s.c.g, s.cdx.g, s.cdy.g);
    plane(c0.b, c1.b, c2.b, s.c.b, s.cdx.b, s.cdy.b);
    plane(c0.a, c1.a, c2.a, s.c.a, s.cdx.a, s.cdy.a);
  }
  return true;
}

template <Address A, Shade S>
void fillTriangle(const Target& target, const Pixmap& tex, const Setup& s) {
  const Vertex &p0 = s.p0, &p1 = s.p1, &p2 = s.p2;
  int rowFirst, rowLast;
  coveredRows(target, p0.y, p2.y, rowFirst, rowLast);
  // Each edge runs from its upper to its lower end, so two triangles sharing it compute the same x.
  const float slopeLong = (p2.x - p0.x) / (p2.y - p0.y);
  const float slopeUpper = p1.y > p0.y ? (p1.x - p0.x) / (p1.y - p0.y) : 0.0f;
  const float slopeLower = p2.y > p1.y ? (p2.x - p1.x) / (p2.y - p1.y) : 0.0f;
  const std::int64_t du = fixed(s.dudx), dv = fixed(s.dvdx);
  SpanTint tint;
  tint.flat = s.flat;
  if constexpr (S == Shade::Graded) {
    tint.dr = std::int32_t(s.cdx.r * kFixedOne), tint.dg = std::int32_t(s.cdx.g * kFixedOne);
    tint.db = std::int32_t(s.cdx.b * kFixedOne), tint.da = std::int32_t(s.cdx.a * kFixedOne);
  }
  for (int row = rowFirst; row < rowLast; ++row) {
    const float yc = row + 0.5f;
    const float xa = p0.x + (yc - p0.y) * slopeLong;
    const float xb = yc < p1.y ? p0.x + (yc - p0.y) * slopeUpper : p1.x + (yc - p1.y) * slopeLower;
    int first, last;
    coveredRange(std::min(xa, xb), std::max(xa, xb), target.width, first, last);
    if (first >= last) continue;
    // The next rows of a thin triangle start near this one: ask for them before they are needed.
    const float xc = first + 0.5f;
    if constexpr (S == Shade::Graded) {
      auto at = [&](float c, float dx, float dy) {
        return std::int32_t(std::clamp(c + dx * xc + dy * yc, 0.0f, 256.0f) * kFixedOne);
      };
      tint.r = at(s.c.r, s.cdx.r, s.cdy.r), tint.g = at(s.c.g, s.cdx.g, s.cdy.g);
      tint.b = at(s.c.b, s.cdx.b, s.cdy.b), tint.a = at(s.c.a, s.cdx.a, s.cdy.a);
    }
    fillSpan<A, S>(target.row(row), first, last, target.width, tex, fixed(s.u + s.dudx * xc + s.dudy * yc),
                   fixed(s.v + s.dvdx * xc + s.dvdy * yc), du, dv, tint);
  }
}

template <Address A>
void fillTriangle(const Target& target, const Pixmap& tex, const Setup& s) {
  if (s.graded) return fillTriangle<A, Shade::Graded>(target, tex, s);
  if (!s.flat.identity()) return fillTriangle<A, Shade::Flat>(target, tex, s);
  fillTriangle<A, Shade::Plain>(target, tex, s);
}

void drawTriangle(const Target& target, const Pixmap& tex, Wrap wrap, const Vertex& a, const Vertex& b,
                  const Vertex& c) {
  Setup s;
  if (!setUp(tex, a, b, c, s)) return;
  if (wrap == Wrap::Repeat) return fillTriangle<Address::Repeat>(target, tex, s);
  if (s.inside) return fillTriangle<Address::Inside>(target, tex, s);
  fillTriangle<Address::Clamp>(target, tex, s);
}

template <Address A, Shade S>
void fillRect(const Target& target, const Pixmap& tex, const TexturedRect& r, const Tint& flat) {
  int colFirst, colLast, rowFirst, rowLast;
  coveredRange(r.rect.x, r.rect.x + r.rect.width, target.width, colFirst, colLast);
  coveredRows(target, r.rect.y, r.rect.y + r.rect.height, rowFirst, rowLast);
  if (colFirst >= colLast || rowFirst >= rowLast) return;
  const float w = float(tex.width), h = float(tex.height);
  const float dudx = (r.u1 - r.u0) * w / r.rect.width, dvdy = (r.v1 - r.v0) * h / r.rect.height;
  const std::int64_t u = fixed(r.u0 * w + (colFirst + 0.5f - r.rect.x) * dudx), du = fixed(dudx);
  SpanTint tint;
  tint.flat = flat;
  for (int row = rowFirst; row < rowLast; ++row) {
    const std::int64_t v = fixed(r.v0 * h + (row + 0.5f - r.rect.y) * dvdy);
    if constexpr (A == Address::Inside) {
      RowSampler s{tex.origin() + std::ptrdiff_t(v >> 16) * tex.stride(), u, du};
      runSpan<S>(target.row(row), colFirst, colLast, target.width, s, tint);
    } else {
      fillSpan<A, S>(target.row(row), colFirst, colLast, target.width, tex, u, v, du, 0, tint);
    }
  }
}

template <Address A>
void fillRect(const Target& target, const Pixmap& tex, const TexturedRect& r, const Tint& flat) {
  if (flat.identity()) return fillRect<A, Shade::Plain>(target, tex, r, flat);
  fillRect<A, Shade::Flat>(target, tex, r, flat);
}

template <class AlphaAt>
Pixmap solid(int width, int height, AlphaAt alphaAt) {
  Image image(width, height, 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float a = std::clamp(alphaAt((x + 0.5f) / width, (y + 0.5f) / height), 0.0f, 1.0f);
      std::uint8_t* p = image.at(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = std::uint8_t(a * 255 + 0.5f);
    }
  return fromImage(image);
}

// Alpha across a line texture: 1 in the middle, falling smoothly to 0 at both edges.
float edgeFade(float across) {
  constexpr float kBand = 0.18f;  // of the width, on each side
  float e = std::clamp(std::min(across, 1 - across) / kBand, 0.0f, 1.0f);
  return e * e * (3 - 2 * e);
}

}  // namespace

namespace {

// Atomic: renderers on different threads make pixmaps side by side.
std::uint64_t newStamp() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// Converts columns [x0, x1) of rows [y0, y1) and refreshes the border texels beside them.
void convertBlock(Pixmap& t, const Image& image, bool softEdge, int x0, int y0, int x1, int y1) {
  const int stride = t.stride();
  std::uint32_t* origin = t.texels.data() + stride + 1;
  for (int y = y0; y < y1; ++y) {
    const float fade = softEdge ? edgeFade((y + 0.5f) / t.height) : 1.0f;
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = image.at(x, y);
      std::uint32_t r = p[0], g = image.channels >= 3 ? p[1] : p[0], b = image.channels >= 3 ? p[2] : p[0];
      std::uint32_t a = image.channels == 4 ? p[3] : (image.channels == 2 ? p[1] : 255);
      a = std::uint32_t(a * fade + 0.5f);
      r = (r * a + 127) / 255, g = (g * a + 127) / 255, b = (b * a + 127) / 255;
      origin[y * stride + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    origin[y * stride - 1] = origin[y * stride];
    origin[y * stride + t.width] = origin[y * stride + t.width - 1];
  }
  if (y0 == 0) std::copy_n(origin - 1, stride, origin - 1 - stride);
  if (y1 == t.height)
    std::copy_n(origin - 1 + (t.height - 1) * stride, stride, origin - 1 + t.height * stride);
}

}  // namespace

Pixmap fromImage(const Image& image, bool softEdge) {
  Pixmap t;
  if (image.empty()) return t;
  t.width = image.width;
  t.height = image.height;
  t.texels.resize(std::size_t(t.stride()) * (t.height + 2));
  convertBlock(t, image, softEdge, 0, 0, t.width, t.height);
  t.stamp = newStamp();
  return t;
}

void updateFromImage(Pixmap& pixmap, const Image& image, ImageRegion region, bool softEdge) {
  if (pixmap.width != image.width || pixmap.height != image.height) {
    pixmap = fromImage(image, softEdge);
    return;
  }
  int x0 = std::clamp(region.x, 0, image.width), y0 = std::clamp(region.y, 0, image.height);
  int x1 = std::clamp(region.x + region.width, x0, image.width);
  int y1 = std::clamp(region.y + region.height, y0, image.height);
  if (x0 < x1 && y0 < y1) convertBlock(pixmap, image, softEdge, x0, y0, x1, y1);
  pixmap.stamp = newStamp();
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

void fill(const Target& target, Color8 c) {
  if (!target.pixels) return;
  const std::uint32_t value = (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
  for (int row = target.firstRow(); row < target.endRow(); ++row)
    std::fill_n(target.row(row), target.width, value);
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

void drawRect(const Target& target, const Pixmap& tex, Wrap wrap, const TexturedRect& r) {
  if (tex.empty() || !target.pixels || !(r.rect.width > 0) || !(r.rect.height > 0)) return;
  const Tint flat = toTint(premultiplied(r.color));
  const float w = float(tex.width), h = float(tex.height);
  if (wrap == Wrap::Repeat) return fillRect<Address::Repeat>(target, tex, r, flat);
  if (insideTexture(tex, std::min(r.u0, r.u1) * w, std::max(r.u0, r.u1) * w, std::min(r.v0, r.v1) * h,
                    std::max(r.v0, r.v1) * h))
    return fillRect<Address::Inside>(target, tex, r, flat);
  fillRect<Address::Clamp>(target, tex, r, flat);
}

}  // namespace lawh::raster
