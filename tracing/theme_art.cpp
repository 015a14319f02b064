/*
 * Paints small pictures pixel by pixel and hands them out as shared textures and sprites, or, for
 * the figures, as a recipe. A shade function in normalised coordinates goes through paint, which
 * fills an RGBA image; texture gives that image a name and a wrap mode, and cached keeps the
 * result under a kind and key for later requests. Figures take another path: figureArt describes
 * how to render an emoji or the fallback face, and figureSprite asks the ArtShelf for that
 * picture. Shapes are largely distances or similar measures that smooth turns into alpha.
 */
#include "tracing/theme_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/image.h"
#include "platform/font_renderer.h"
#include "shell/art_shelf.h"

namespace lawh {

namespace {

// An S-shaped step from 0 at edge0 to 1 at edge1, flat outside them. The edges must differ, or the
// division fails. Written as 1 - smooth(0.40, 0.44, r) it cuts a soft disc: full up to 0.40, half
// at 0.42, nothing from 0.44.
float smooth(float edge0, float edge1, float x) {
  float t = clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

// A fixed hash noise in 0..1, so the chalk grain is the same on every run.
float grain(int x, int y) {
  // The coordinates become unsigned first, so the large products wrap around in a defined way
  // instead of overflowing a signed int.
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Clamps before scaling, since blends may stray outside 0..1 and would wrap in a byte. It writes
// four channels, so the image must have been made with four.
void put(Image& img, int x, int y, Color c) {
  std::uint8_t* p = img.at(x, y);
  p[0] = std::uint8_t(std::lround(clamp01(c.r) * 255));
  p[1] = std::uint8_t(std::lround(clamp01(c.g) * 255));
  p[2] = std::uint8_t(std::lround(clamp01(c.b) * 255));
  p[3] = std::uint8_t(std::lround(clamp01(c.a) * 255));
}

// Fills an image from a shader of normalised coordinates (u right, v up, both 0..1 at pixel centres).
Image paint(int w, int h, const std::function<Color(float u, float v, int x, int y)>& shade) {
  Image img(w, h, 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) put(img, x, y, shade((x + 0.5f) / w, 1 - (y + 0.5f) / h, x, y));
  return img;
}

// Straight-alpha "over" for layering shapes.
Color over(Color top, Color bottom) {
  // The colours are weighted by their alphas and divided by the joint alpha to get back to
  // straight alpha. Where both layers are transparent that alpha is 0, so the early return also
  // avoids a division by zero.
  float a = top.a + bottom.a * (1 - top.a);
  if (a <= 0) return Color::clear();
  auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

// White borrows the alpha of `c`, so the blend changes the colour and leaves the transparency
// alone.
Color lighter(Color c, float amount) {
  return Color::lerp(c, Color::white().withAlpha(c.a), amount);
}

// Soft sides across a line: opaque in the middle, fading over the outer quarter.
float sideFade(float v) {
  return smooth(0.0f, 0.28f, v) * smooth(0.0f, 0.28f, 1 - v);
}

// Expects h of 0 or more; whole turns are dropped. The hue is split into six sectors: h 0.5 with s
// 0.55 and v 1 gives sector 3, f 0, p 0.45 and q 1, hence the light cyan {0.45, 1, 1}.
Color hsv(float h, float s, float v) {
  h = std::fmod(h, 1.0f) * 6;
  int i = int(h);
  float f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i % 6) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

// One texture per key, made once per process.
template <class Key>
std::shared_ptr<Texture> cached(const char* kind, const Key& key,
                                const std::function<std::shared_ptr<Texture>()>& make) {
  // The mutex and map exist once per Key type, so pictures with the same Key type are told apart
  // by `kind` alone. The lock is held while make runs: a make that asked for a cached picture of
  // the same Key type would deadlock.
  static std::mutex mutex;
  static std::map<std::pair<std::string, Key>, std::shared_ptr<Texture>> cache;
  std::lock_guard lock(mutex);
  auto& slot = cache[{kind, key}];
  if (!slot) slot = make();
  return slot;
}

std::shared_ptr<Texture> texture(Image img, std::string name, WrapMode wrap) {
  auto t = std::make_shared<Texture>(std::move(img), std::move(name));
  t->wrap = wrap;
  return t;
}

using ColorKey = std::tuple<float, float, float, float>;
// Colours are compared by exact float value, so two that differ only slightly get a texture each.
ColorKey keyOf(Color c) {
  return {c.r, c.g, c.b, c.a};
}

// Each side gives a value that is positive on its inner face, and the minimum is positive only
// inside all three. The slanted sides are not normalised and read about 0.89 of the true distance.
// At (0.5, 0.4) the sides give 0.21 and the bottom 0.28, so the result is 0.21.
float triangleEdge(float u, float v) {
  // Distance-like value inside an upward triangle with corners (0.08, 0.12), (0.92, 0.12), (0.5, 0.9).
  float left = (u - 0.08f) * 0.78f - (v - 0.12f) * 0.42f;
  float right = (0.92f - u) * 0.78f - (v - 0.12f) * 0.42f;
  float bottom = v - 0.12f;
  return std::min({left, right, bottom});
}

// Layers run from back to front: disc, highlight at the upper left, eye whites, pupils, mouth. The
// mouth is a ring of radius 0.22 of which only the part below y -0.06 is drawn, leaving a smile.
Image drawnFace(Color fill) {
  return paint(128, 128, [&](float u, float v, int, int) {
    Vec2 p{u - 0.5f, v - 0.5f};
    float r = p.length();
    Color c = fill.withAlpha(1 - smooth(0.40f, 0.44f, r));
    c = over(lighter(fill, 0.35f).withAlpha(1 - smooth(0.18f, 0.3f, Vec2::distance(p, {-0.12f, 0.14f}))), c);
    for (float ex : {-0.14f, 0.14f}) {
      float e = Vec2::distance(p, {ex, 0.08f});
      c = over(Color::white().withAlpha(1 - smooth(0.07f, 0.085f, e)), c);
      c = over(Color::black().withAlpha(1 - smooth(0.035f, 0.045f, Vec2::distance(p, {ex + 0.02f, 0.07f}))),
               c);
    }
    float smile = std::fabs(Vec2::distance(p, {0, 0.02f}) - 0.22f);
    if (p.y < -0.06f) c = over(Color::rgb255(120, 40, 40).withAlpha(1 - smooth(0.012f, 0.022f, smile)), c);
    return c;
  });
}

}  // namespace

const std::vector<Color>& tracingPalette() {
  static const std::vector<Color> palette = {
      Color::rgb255(186, 228, 255),  // 0 sky
      Color::rgb255(196, 240, 210),  // 1 mint
      Color::rgb255(255, 218, 185),  // 2 peach
      Color::rgb255(221, 208, 255),  // 3 lavender
      Color::rgb255(255, 245, 180),  // 4 lemon
      Color::rgb255(255, 205, 225),  // 5 pink
      Color::rgb255(180, 240, 240),  // 6 aqua
      Color::rgb255(255, 196, 180),  // 7 coral
      Color::rgb255(38, 70, 58),     // 8 chalkboard
      Color::rgb255(245, 228, 196),  // 9 sand
      Color::rgb255(236, 214, 250),  // 10 lilac
      Color::rgb255(214, 246, 180),  // 11 spring green
      Color::rgb255(255, 222, 222),  // 12 rose
      Color::rgb255(200, 220, 255),  // 13 periwinkle
      Color::rgb255(255, 230, 200),  // 14 apricot
      Color::rgb255(190, 235, 225),  // 15 sea foam
  };
  // Static, so the returned reference stays valid. Colours are picked by index, so a new one
  // belongs at the end.
  return palette;
}

// The patterns fit a whole number of periods into u 0..1, so the texture repeats along the line
// without a seam. Rainbow ignores both colours, though they still form part of the key.
std::shared_ptr<Texture> lineTexture(Color a, Color b, LinePattern pattern) {
  auto key = std::tuple{keyOf(a), keyOf(b), int(pattern)};
  return cached("line", key, [&] {
    Image img = paint(128, 32, [&](float u, float v, int, int) {
      Color c;
      switch (pattern) {
        case LinePattern::Gradient:
          // The cosine starts at `a`, reaches `b` at u 0.5 and is back at `a` at u 1, where a
          // plain blend would jump at each repeat.
          c = Color::lerp(a, b, 0.5f - 0.5f * std::cos(u * 2 * kPi));
          break;
        case LinePattern::Stripes:
          c = std::fmod(u * 4 + v * 0.6f, 1.0f) < 0.5f ? a : b;
          break;
        case LinePattern::Dots: {
          float du = std::fmod(u * 4, 1.0f) - 0.5f, dv = v - 0.5f;
          // Four cells along u, each 32 by 32 pixels. The factor 0.25 halves the distance along
          // the line, so the dots are twice as long as they are wide in the texture.
          c = Color::lerp(b, a, 1 - smooth(0.16f, 0.22f, std::sqrt(du * du * 0.25f + dv * dv)));
          break;
        }
        case LinePattern::Rainbow:
          c = hsv(u, 0.55f, 1.0f);
          break;
        case LinePattern::Waves:
          c = std::fabs(v - 0.5f - 0.18f * std::sin(u * 4 * kPi)) < 0.12f ? b : a;
          break;
        case LinePattern::Sparkles: {
          float du = std::fabs(std::fmod(u * 4, 1.0f) - 0.5f), dv = std::fabs(v - 0.5f);
          // The product term grows fastest on the diagonals and pinches them in: the full colour
          // reaches about 0.18 along an axis but only about 0.05 in du and dv on a diagonal, which
          // makes four points.
          float star = du * dv * 40 + (du + dv) * 1.4f;
          c = Color::lerp(a, b, 1 - smooth(0.25f, 0.35f, star));
          break;
        }
      }
      // A lighter middle makes the line look round.
      c = lighter(c, 0.25f * (1 - std::fabs(v - 0.55f) * 2));
      // Replaces the alpha outright, so the alphas of `a` and `b` have no effect on the line.
      return c.withAlpha(sideFade(v));
    });
    return texture(std::move(img), "Line", WrapMode::Repeat);
  });
}

std::shared_ptr<Texture> chalkTexture() {
  return cached("chalk", 0, [] {
    Image img = paint(128, 32, [](float, float v, int x, int y) {
      float dust = grain(x, y);
      // The fade width changes every three columns, between 0.18 and 0.28, which frays the sides
      // in small steps. The row 7 is fixed so that a column has one width from top to bottom.
      float ragged = 0.18f + 0.1f * grain(x / 3, 7);
      float side = smooth(0.0f, ragged, v) * smooth(0.0f, ragged, 1 - v);
      // Pixels with dust below 0.12, roughly one in eight, drop to 30 percent of their alpha and
      // show as gaps in the chalk.
      float alpha = side * (0.55f + 0.45f * dust) * (dust < 0.12f ? 0.3f : 1.0f);
      return Color(0.97f, 0.97f, 0.94f, alpha);
    });
    return texture(std::move(img), "ChalkTexture", WrapMode::Repeat);
  });
}

std::shared_ptr<Texture> arrowsTexture() {
  return cached("arrows", 0, [] {
    Image img = paint(64, 32, [](float u, float v, int, int) {
      // A chevron ">" per texture: |v - 0.5| mapped against u.
      float d = std::fabs((u - 0.3f) - (0.5f - std::fabs(v - 0.5f)) * 0.8f);
      float body = 1 - smooth(0.07f, 0.11f, d);
      float rim = 1 - smooth(0.11f, 0.16f, d);
      Color c = over(Color::white().withAlpha(body), Color::rgb255(255, 150, 40).withAlpha(rim));
      // Squeezing v into 0.1..0.9 softens the fade: the chevron's arms keep about 0.29 of their
      // alpha at the texture's sides instead of vanishing.
      return c.withAlpha(c.a * sideFade(v * 0.8f + 0.1f));
    });
    return texture(std::move(img), "ArrowsTexture", WrapMode::Repeat);
  });
}

std::shared_ptr<Texture> dotTexture(Color fill) {
  return cached("dot", keyOf(fill), [&] {
    Image img = paint(64, 64, [&](float u, float v, int, int) {
      Vec2 p{u - 0.5f, v - 0.5f};
      float r = p.length();
      Color c = Color::lerp(lighter(fill, 0.45f), fill, smooth(0.0f, 0.3f, Vec2::distance(p, {-0.1f, 0.1f})));
      return c.withAlpha(1 - smooth(0.4f, 0.48f, r));
    });
    return texture(std::move(img), "Dot", WrapMode::Clamp);
  });
}

std::shared_ptr<Texture> chalkDotTexture() {
  return cached("chalkdot", 0, [] {
    Image img = paint(64, 64, [](float u, float v, int x, int y) {
      float r = Vec2{u - 0.5f, v - 0.5f}.length();
      float dust = grain(x + 300, y);
      // The rim varies in blocks of four pixels between 0.36 and 0.44; with the 0.06 fade it ends
      // at 0.5 at the latest, just within the texture.
      float edge = 0.36f + 0.08f * grain(x / 4 + 50, y / 4);
      float alpha = (1 - smooth(edge, edge + 0.06f, r)) * (0.6f + 0.4f * dust);
      return Color(0.97f, 0.97f, 0.94f, alpha);
    });
    return texture(std::move(img), "DotChalkTex", WrapMode::Clamp);
  });
}

std::shared_ptr<Sprite> markerSprite(MarkerShape shape, Color fill) {
  auto tex = cached("marker", std::tuple{int(shape), keyOf(fill)}, [&] {
    Image img = paint(96, 96, [&](float u, float v, int, int) {
      float inside;  // > 0 inside, in texture units from the edge
      switch (shape) {
        case MarkerShape::Circle:
          inside = 0.44f - Vec2{u - 0.5f, v - 0.5f}.length();
          break;
        case MarkerShape::Square:
          inside = 0.40f - std::max(std::fabs(u - 0.5f), std::fabs(v - 0.5f));
          break;
        default:
          inside = triangleEdge(u, v);
          break;
      }
      float a = smooth(-0.015f, 0.015f, inside);
      Color border = Color::white().withAlpha(a);
      // The body starts 0.055 to 0.085 further in than the white shape beneath it, and the strip
      // left uncovered is the border.
      Color body =
          Color::lerp(fill, lighter(fill, 0.4f), clamp01(v)).withAlpha(smooth(0.055f, 0.085f, inside));
      return over(body, border);
    });
    return texture(std::move(img), "Marker", WrapMode::Clamp);
  });
  // 80 pixels to a unit make the 96 pixel picture 1.2 units wide.
  return Sprite::of(tex, 80);
}

std::shared_ptr<Sprite> sparkleSprite() {
  auto tex = cached("sparkle", 0, [] {
    Image img = paint(48, 48, [](float u, float v, int, int) {
      float du = std::fabs(u - 0.5f), dv = std::fabs(v - 0.5f);
      float star = du * dv * 30 + (du + dv) * 0.9f;
      return Color::white().withAlpha(1 - smooth(0.2f, 0.45f, star));
    });
    return texture(std::move(img), "Sparkle", WrapMode::Clamp);
  });
  return Sprite::of(tex, 48);
}

std::shared_ptr<Sprite> puffSprite() {
  auto tex = cached("puff", 0, [] {
    Image img = paint(32, 32, [](float u, float v, int, int) {
      return Color::white().withAlpha(1 - smooth(0.15f, 0.5f, Vec2{u - 0.5f, v - 0.5f}.length()));
    });
    return texture(std::move(img), "Puff", WrapMode::Clamp);
  });
  return Sprite::of(tex, 32);
}

ArtRecipe figureArt(char32_t codepoint, bool faceRight, Color fallback) {
  char kind[32];
  std::snprintf(kind, sizeof kind, "Figure_%x", unsigned(codepoint));
  // Captures by value, because the recipe may be run after this call has returned. The name
  // carries the codepoint, direction and fallback, the three inputs that change the picture.
  return {artName(kind, int(faceRight), fallback), [=] {
            // One renderer for every figure, used by one thread at a time (the font library is not safe
            // to share between threads).
            static std::mutex fontMutex;
            static FontRenderer fonts;
            std::unique_lock lock(fontMutex);
            Image img = fonts.renderEmoji(std::u32string(1, codepoint), 128);
            // Only the rendering needs the lock; mirroring and the fallback face work on local
            // data and can run side by side.
            lock.unlock();
            if (img.empty()) return drawnFace(fallback);
            return faceRight ? mirroredHorizontally(img) : img;
          }};
}

std::shared_ptr<Sprite> figureSprite(Engine& engine, char32_t codepoint, bool faceRight, Color fallback,
                                     float worldSize) {
  auto tex = ArtShelf::of(engine).texture(figureArt(codepoint, faceRight, fallback));
  // The longer side decides the scale, so the whole picture fits: 128 pixels at worldSize 2 give
  // 64 pixels per unit. worldSize must not be 0.
  return Sprite::of(tex, float(std::max(tex->width(), tex->height())) / worldSize);
}

}  // namespace lawh
