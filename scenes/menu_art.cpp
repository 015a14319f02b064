/*
 * Draws pictures from formulas, pixel by pixel, and hands them out as recipes: a name plus a
 * function that paints when called. The shape helpers return a distance that is negative inside;
 * std::min of two distances joins shapes, and coverage() turns the result into a soft-edged alpha.
 * Coordinates have their origin at the picture's centre with y pointing up, and the shorter side
 * runs from -1 to 1. Values that change a picture go into its name, so different pictures don't
 * share one. The gradient is painted at once instead, and emoji come from a font renderer shared
 * behind a lock.
 */
#include "scenes/menu_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/render/texture.h"
#include "platform/font_renderer.h"
#include "shell/art_shelf.h"
#include "shell/sprite_painter.h"

namespace lawh {

namespace {

std::uint8_t byte(float v) {
  return std::uint8_t(std::lround(clamp01(v) * 255));
}

// A recipe named `name` that paints a width x height picture from `shade`.
ArtRecipe painted(std::string name, int width, int height, PixelShader shade) {
  // Captures by value, since the recipe is painted after this call has returned.
  return {std::move(name), [=] { return paintPicture(width, height, shade); }};
}

Color grey(float value, float alpha) {
  return {value, value, value, alpha};
}

float circle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  // Not an exact distance, close enough for soft edges of round shapes.
  const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
  // Scaling by the smaller radius makes the centre -min(rx, ry), so depth along the longer axis is
  // understated.
  return (k - 1) * std::min(rx, ry);
}

// hx and hy are half sizes that already include the rounding: the box is shrunk by `round`, then
// grown back by it. With hx 0.74 and round 0.12, the point (0.74, 0) gives qx 0.12 and a distance
// of 0, exactly on the edge.
float box(float x, float y, float hx, float hy, float round) {
  const float qx = std::fabs(x) - hx + round, qy = std::fabs(y) - hy + round;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
}

// Signed distance to a closed polygon (negative inside), by its edges and the even-odd rule.
float polygon(float x, float y, const std::vector<Vec2>& points) {
  // Larger than any real distance, so the first edge replaces it; an empty list skips the loop and
  // counts as far outside.
  float best = 1e9f;
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is included without repeating the
  // first point.
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[j], b = points[i];
    const float dx = b.x - a.x, dy = b.y - a.y;
    // Clamping keeps the nearest point on the edge itself and not on its extension. Neighbouring
    // points must differ, as the squared edge length is the divisor.
    const float t = clamp01(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy));
    best = std::min(best, std::hypot(x - a.x - t * dx, y - a.y - t * dy));
    // Counts edges crossed to the right of the point. Comparing with > on both ends counts a
    // shared corner once and skips level edges, so b.y - a.y is never zero here.
    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) / (b.y - a.y) * dx) inside = !inside;
  }
  return inside ? -best : best;
}

// Alternates outer and inner corners, starting straight up when `turn` is 0; five tips give ten
// points, 36 degrees apart.
std::vector<Vec2> regularStar(int tips, float outer, float inner, float turn) {
  std::vector<Vec2> points;
  for (int i = 0; i < tips * 2; ++i) {
    const float a = turn + kPi / 2 + i * kPi / tips;
    const float r = i % 2 ? inner : outer;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return points;
}

// A tinted-white shape: white inside, shading darker towards a dark outline, so a tinted shape keeps
// some depth and stands out on a backdrop of its own colour.
Color whiteShape(float distance, float pixel) {
  constexpr float kOutline = 0.07f;
  if (distance > -kOutline) return grey(0.3f, coverage(distance, pixel));
  // Runs from 0 at a depth of 0.07 to 1 at 0.19; at 0.13 it is 0.5, which gives a grey of 0.9.
  const float inner = clamp01((-distance - kOutline) / 0.12f);
  return grey(0.8f + 0.2f * inner, 1);
}

}  // namespace

ArtRecipe planetArt(int diameter, Color light, Color dark, Color band) {
  return painted(artName("Planet", diameter, light, dark, band), diameter, diameter,
                 [=](float x, float y, float pixel) {
                   const float r = std::hypot(x, y);
                   // Grows towards the dark side: 0 at the upper left (-0.7, 0.7), which stays
                   // `light`, and 1 at the lower right.
                   const float lit = clamp01((x - y + 1.4f) / 2.8f);
                   Color c = Color::lerp(light, dark, lit);
                   const float wave = 0.5f + 0.5f * std::sin(y * 7.5f + 0.9f * std::sin(x * 3.1f));
                   c = Color::lerp(c, band, 0.35f * wave * wave);
                   for (auto [cx, cy, cr] :
                        {std::tuple{-0.35f, 0.3f, 0.16f}, {0.28f, -0.42f, 0.12f}, {0.45f, 0.35f, 0.08f}})
                     if (circle(x, y, cx, cy, cr) < 0) c = Color::lerp(c, dark, 0.35f);
                   // The height of a unit sphere above this point: 1 at the centre, 0 at the rim,
                   // where only 45% of the surface colour is left. The clamp keeps the root real
                   // outside the disc.
                   const float limb = std::sqrt(clamp01(1 - r * r));
                   c = Color::lerp(dark, c, 0.45f + 0.55f * limb);
                   return c.withAlpha(coverage(r - 1, pixel));
                 });
}

ArtRecipe glowArt(int diameter, Color colour) {
  return painted(artName("Glow", diameter, colour), diameter, diameter, [colour](float x, float y, float) {
    // Without the clamp the squared falloff would rise again in the corners, where the distance
    // passes 1. Halfway out, a quarter of the alpha is left.
    const float r = clamp01(std::hypot(x, y));
    return colour.withAlpha(colour.a * (1 - r) * (1 - r));
  });
}

ArtRecipe ringedDiscArt(int diameter, Color fill, Color rim, float rimWidth) {
  return painted(artName("RingedDisc", diameter, fill, rim, rimWidth), diameter, diameter,
                 [=](float x, float y, float pixel) {
                   const float r = std::hypot(x, y);
                   Color c = r > 1 - rimWidth ? rim : fill;
                   return c.withAlpha(c.a * coverage(r - 1, pixel));
                 });
}

ArtRecipe roundedRectArt(int width, int height, float cornerRadius, Color fill) {
  return painted(artName("RoundedRect", width, height, cornerRadius, fill), width, height,
                 [=](float x, float y, float pixel) {
                   // Half sizes in units of half the shorter side: 400 x 200 gives 2 and 1. The
                   // shorter side is 2 units long, hence the doubled corner radius below.
                   const float hx = float(width) / std::min(width, height),
                               hy = float(height) / std::min(width, height);
                   return fill.withAlpha(fill.a * coverage(box(x, y, hx, hy, cornerRadius * 2), pixel));
                 });
}

std::shared_ptr<Sprite> gradientSprite(Color top, Color bottom) {
  constexpr int kHeight = 256;
  Image image(2, kHeight, 4);
  for (int row = 0; row < kHeight; ++row) {
    // Dividing by kHeight - 1 lets the last row reach `bottom` exactly.
    const Color c = Color::lerp(top, bottom, row / float(kHeight - 1));
    for (int column = 0; column < 2; ++column) {
      std::uint8_t* p = image.at(column, row);
      p[0] = byte(c.r);
      p[1] = byte(c.g);
      p[2] = byte(c.b);
      p[3] = byte(c.a);
    }
  }
  return Sprite::of(std::make_shared<Texture>(std::move(image), "Gradient"));
}

ArtRecipe balloonArt(bool window) {
  return painted(window ? "LetterBalloon" : "Balloon", 160, 200, [window](float x, float y, float pixel) {
    const float body = ellipse(x, y, 0, 0.14f, 0.74f, 0.84f);
    const float knot = polygon(x, y, {{-0.09f, -0.78f}, {0.09f, -0.78f}, {0, -0.66f}});
    const float string = box(x - 0.03f * std::sin(y * 9), y + 0.9f, 0.012f, 0.12f, 0.01f);
    const float shape = std::min({body, knot, string});
    // Brightens from 0.78 at the body's edge to 1 at a depth of 0.35. The knot and string lie
    // outside the body where they show, so they keep 0.78.
    float value = 0.78f + 0.22f * clamp01(-body / 0.35f);
    if (ellipse(x, y, -0.32f, 0.5f, 0.13f, 0.22f) < 0) value = 1;
    if (window) {
      const float label = circle(x, y, 0, 0.1f, 0.56f);
      // A glassy label, darker at its top, on which the character (in the balloon's colour) stands out.
      if (label < 0) value = label > -0.05f ? 1.0f : 0.34f - 0.1f * (y - 0.1f);
    }
    return grey(value, coverage(shape, pixel));
  });
}

std::vector<ArtRecipe> burstArt(int count) {
  std::vector<ArtRecipe> frames;
  // Starts at 1 because frame 0 would be the intact balloon. With 4 frames t is 0.25, 0.5, 0.75
  // and 1; shreds fly out, shrink and fade to 40% alpha.
  for (int k = 1; k <= count; ++k) {
    const float t = float(k) / count;
    frames.push_back(painted(artName("Burst", k, count), 160, 200, [t](float x, float y, float pixel) {
      float shreds = 1e9f;
      for (int i = 0; i < 9; ++i) {
        const float a = i * 2 * kPi / 9 + t * 0.8f;
        const float r = 0.25f + 0.6f * t;
        // 0.14 is the height of the balloon's centre in balloonArt, so the shreds start from the
        // same place.
        const float cx = r * std::cos(a), cy = 0.14f + r * std::sin(a);
        const float c = std::cos(a + t * 3), s = std::sin(a + t * 3);
        // Turns the pixel back into the shred's own axes, because box() only measures upright
        // rectangles.
        const float lx = (x - cx) * c + (y - cy) * s, ly = -(x - cx) * s + (y - cy) * c;
        shreds = std::min(shreds, box(lx, ly, 0.16f * (1 - 0.5f * t), 0.05f, 0.03f));
      }
      return grey(0.9f, (1 - 0.6f * t) * coverage(shreds, pixel));
    }));
  }
  return frames;
}

std::vector<ArtRecipe> shapeArt() {
  using Distance = std::function<float(float, float)>;
  const std::vector<std::pair<const char*, Distance>> shapes = {
      {"Circle", [](float x, float y) { return circle(x, y, 0, 0, 0.85f); }},
      {"Square", [](float x, float y) { return box(x, y, 0.74f, 0.74f, 0.12f); }},
      {"Triangle",
       [](float x, float y) {
         return polygon(x, y, {{0, 0.86f}, {0.86f, -0.66f}, {-0.86f, -0.66f}});
       }},
      {"Star", [](float x, float y) { return polygon(x, y, regularStar(5, 0.92f, 0.4f, 0)); }},
      {"Heart",
       [](float x, float y) {
         // Two round lobes and a downward triangle overlap, and the smallest distance merges them
         // into one outline.
         return std::min({circle(x, y, -0.36f, 0.3f, 0.42f), circle(x, y, 0.36f, 0.3f, 0.42f),
                          polygon(x, y, {{-0.76f, 0.16f}, {0.76f, 0.16f}, {0, -0.82f}})});
       }},
      {"Diamond",
       [](float x, float y) {
         return polygon(x, y, {{0, 0.92f}, {0.7f, 0}, {0, -0.92f}, {-0.7f, 0}});
       }},
  };
  std::vector<ArtRecipe> recipes;
  // Each recipe copies its distance function, as the `shapes` list is gone once this returns.
  for (const auto& shape : shapes)
    recipes.push_back(
        painted(shape.first, 200, 200, [distance = shape.second](float x, float y, float pixel) {
          return whiteShape(distance(x, y), pixel);
        }));
  return recipes;
}

std::vector<ArtRecipe> blotArt(int count) {
  std::vector<ArtRecipe> recipes;
  for (int k = 0; k < count; ++k) {
    const float phase = 1.3f * k + 0.4f;
    // Must be a whole number: the angle jumps from pi to -pi on the left, and only whole multiples
    // make the outline meet there.
    const int lobes = 5 + k % 3;
    recipes.push_back(painted(artName("Blot", k), 220, 220, [=](float x, float y, float pixel) {
      const float a = std::atan2(y, x);
      // Stays between 0.41 and 0.75, leaving room for the four drops around it.
      const float r = 0.58f + 0.12f * std::sin(lobes * a + phase) + 0.05f * std::sin(3 * a - phase);
      float d = std::hypot(x, y) - r;
      for (int i = 0; i < 4; ++i) {
        const float da = phase + i * 1.7f;
        // Drops sit 0.8 or 0.9 out with a radius of 0.07 or 0.09, so they reach 0.99 at most and
        // stay inside the picture.
        const float dr = 0.8f + 0.1f * ((i + k) % 2);
        d = std::min(d, circle(x, y, dr * std::cos(da), dr * std::sin(da), 0.07f + 0.02f * (i % 2)));
      }
      return grey(1, coverage(d, pixel));
    }));
  }
  return recipes;
}

ArtRecipe backArrowArt(int size) {
  return painted(artName("BackArrow", size), size, size, [](float x, float y, float pixel) {
    const float shaft = box(x + 0.22f, y, 0.42f, 0.15f, 0.1f);
    const float head = polygon(x, y, {{0.05f, 0.55f}, {0.7f, 0}, {0.05f, -0.55f}});
    // Subtracting 0.04 grows the joined outline by that much and rounds the head's corners.
    return grey(1, coverage(std::min(shaft, head) - 0.04f, pixel));
  });
}

std::string emojiName(std::u32string_view emoji, int pixelSize) {
  std::string name = "Emoji";
  // Room for the underscore, eight hex digits and the closing zero.
  char part[16];
  // Every code point counts, variation selectors too: U+2B05 U+FE0F adds "_2b05_fe0f".
  for (char32_t c : emoji) {
    std::snprintf(part, sizeof part, "_%x", unsigned(c));
    name += part;
  }
  return artName(name, pixelSize);
}

ArtRecipe emojiArt(std::u32string_view emoji, int pixelSize) {
  // Owns a copy of the text, as the view's characters may be gone by the time it paints.
  return {emojiName(emoji, pixelSize), [text = std::u32string(emoji), pixelSize] {
            // One renderer for every emoji picture, used by one thread at a time: the font library is
            // not safe to share between threads.
            static std::mutex mutex;
            static FontRenderer fonts;
            std::unique_lock lock(mutex);
            Image picture = fonts.renderEmoji(text, pixelSize);
            // Released before the fallback, so painting the disc doesn't hold up other threads
            // waiting for the font.
            lock.unlock();
            if (!picture.empty()) return picture;
            return ringedDiscArt(pixelSize, Color::rgb255(255, 220, 120), Color::white(), 0.1f).paint();
          }};
}

std::shared_ptr<Sprite> emojiSprite(Engine& engine, std::u32string_view emoji, int pixelSize,
                                    float pixelsPerUnit) {
  return artSprite(engine, emojiArt(emoji, pixelSize), pixelsPerUnit);
}

}  // namespace lawh
