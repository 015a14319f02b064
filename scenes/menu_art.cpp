#include "scenes/menu_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/render/texture.h"
#include "platform/font_renderer.h"

namespace lawh {

namespace {

std::uint8_t byte(float v) {
  return std::uint8_t(std::lround(clamp01(v) * 255));
}

// Fills a width x height picture from `shade`, which gets each pixel centre as (x, y) in units where
// half the shorter side is 1 (origin at the centre, y up) and the size of one pixel in those units.
using Shader = std::function<Color(float x, float y, float pixel)>;
std::shared_ptr<Sprite> draw(int width, int height, float pixelsPerUnit, const char* name,
                             const Shader& shade) {
  width = std::max(width, 2);
  height = std::max(height, 2);
  Image image(width, height, 4);
  const float half = std::min(width, height) / 2.0f;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      Color c = shade((column + 0.5f - width / 2.0f) / half, (height / 2.0f - row - 0.5f) / half, 1 / half);
      std::uint8_t* p = image.at(column, row);
      p[0] = byte(c.r);
      p[1] = byte(c.g);
      p[2] = byte(c.b);
      p[3] = byte(c.a);
    }
  return Sprite::of(std::make_shared<Texture>(std::move(image), name), pixelsPerUnit);
}

// Coverage of a shape whose signed distance (negative inside) is `distance`, with a one-pixel edge.
float cover(float distance, float pixel) {
  return clamp01(0.5f - distance / pixel);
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
  return (k - 1) * std::min(rx, ry);
}

float box(float x, float y, float hx, float hy, float round) {
  const float qx = std::fabs(x) - hx + round, qy = std::fabs(y) - hy + round;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - round;
}

// Signed distance to a closed polygon (negative inside), by its edges and the even-odd rule.
float polygon(float x, float y, const std::vector<Vec2>& points) {
  float best = 1e9f;
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[j], b = points[i];
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float t = clamp01(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy));
    best = std::min(best, std::hypot(x - a.x - t * dx, y - a.y - t * dy));
    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) / (b.y - a.y) * dx) inside = !inside;
  }
  return inside ? -best : best;
}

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
  if (distance > -kOutline) return grey(0.3f, cover(distance, pixel));
  const float inner = clamp01((-distance - kOutline) / 0.12f);
  return grey(0.8f + 0.2f * inner, 1);
}

}  // namespace

std::shared_ptr<Sprite> planetSprite(int diameter, Color light, Color dark, Color band, float pixelsPerUnit) {
  return draw(diameter, diameter, pixelsPerUnit, "Planet", [=](float x, float y, float pixel) {
    const float r = std::hypot(x, y);
    const float lit = clamp01((x - y + 1.4f) / 2.8f);
    Color c = Color::lerp(light, dark, lit);
    const float wave = 0.5f + 0.5f * std::sin(y * 7.5f + 0.9f * std::sin(x * 3.1f));
    c = Color::lerp(c, band, 0.35f * wave * wave);
    for (auto [cx, cy, cr] : {std::tuple{-0.35f, 0.3f, 0.16f}, {0.28f, -0.42f, 0.12f}, {0.45f, 0.35f, 0.08f}})
      if (circle(x, y, cx, cy, cr) < 0) c = Color::lerp(c, dark, 0.35f);
    const float limb = std::sqrt(clamp01(1 - r * r));
    c = Color::lerp(dark, c, 0.45f + 0.55f * limb);
    return c.withAlpha(cover(r - 1, pixel));
  });
}

std::shared_ptr<Sprite> glowSprite(int diameter, Color colour, float pixelsPerUnit) {
  return draw(diameter, diameter, pixelsPerUnit, "Glow", [colour](float x, float y, float) {
    const float r = clamp01(std::hypot(x, y));
    return colour.withAlpha(colour.a * (1 - r) * (1 - r));
  });
}

std::shared_ptr<Sprite> ringedDiscSprite(int diameter, Color fill, Color rim, float rimWidth) {
  return draw(diameter, diameter, 100, "RingedDisc", [=](float x, float y, float pixel) {
    const float r = std::hypot(x, y);
    Color c = r > 1 - rimWidth ? rim : fill;
    return c.withAlpha(c.a * cover(r - 1, pixel));
  });
}

std::shared_ptr<Sprite> roundedRectSprite(int width, int height, float cornerRadius, Color fill) {
  return draw(width, height, 100, "RoundedRect", [=](float x, float y, float pixel) {
    const float hx = float(width) / std::min(width, height), hy = float(height) / std::min(width, height);
    return fill.withAlpha(fill.a * cover(box(x, y, hx, hy, cornerRadius * 2), pixel));
  });
}

std::shared_ptr<Sprite> gradientSprite(Color top, Color bottom) {
  constexpr int kHeight = 256;
  Image image(2, kHeight, 4);
  for (int row = 0; row < kHeight; ++row) {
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

std::shared_ptr<Sprite> balloonSprite(bool window) {
  return draw(160, 200, 100, window ? "LetterBalloon" : "Balloon", [window](float x, float y, float pixel) {
    const float body = ellipse(x, y, 0, 0.14f, 0.74f, 0.84f);
    const float knot = polygon(x, y, {{-0.09f, -0.78f}, {0.09f, -0.78f}, {0, -0.66f}});
    const float string = box(x - 0.03f * std::sin(y * 9), y + 0.9f, 0.012f, 0.12f, 0.01f);
    const float shape = std::min({body, knot, string});
    float value = 0.78f + 0.22f * clamp01(-body / 0.35f);
    if (ellipse(x, y, -0.32f, 0.5f, 0.13f, 0.22f) < 0) value = 1;
    if (window) {
      const float label = circle(x, y, 0, 0.1f, 0.56f);
      // A glassy label, darker at its top, on which the character (in the balloon's colour) stands out.
      if (label < 0) value = label > -0.05f ? 1.0f : 0.34f - 0.1f * (y - 0.1f);
    }
    return grey(value, cover(shape, pixel));
  });
}

std::vector<std::shared_ptr<Sprite>> burstFrames(const std::shared_ptr<Sprite>& intact, int count) {
  std::vector<std::shared_ptr<Sprite>> frames{intact};
  for (int k = 1; k <= count; ++k) {
    const float t = float(k) / count;
    frames.push_back(draw(160, 200, 100, "Burst", [t](float x, float y, float pixel) {
      float shreds = 1e9f;
      for (int i = 0; i < 9; ++i) {
        const float a = i * 2 * kPi / 9 + t * 0.8f;
        const float r = 0.25f + 0.6f * t;
        const float cx = r * std::cos(a), cy = 0.14f + r * std::sin(a);
        const float c = std::cos(a + t * 3), s = std::sin(a + t * 3);
        const float lx = (x - cx) * c + (y - cy) * s, ly = -(x - cx) * s + (y - cy) * c;
        shreds = std::min(shreds, box(lx, ly, 0.16f * (1 - 0.5f * t), 0.05f, 0.03f));
      }
      return grey(0.9f, (1 - 0.6f * t) * cover(shreds, pixel));
    }));
  }
  return frames;
}

std::vector<std::shared_ptr<Sprite>> shapeSprites() {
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
         return std::min({circle(x, y, -0.36f, 0.3f, 0.42f), circle(x, y, 0.36f, 0.3f, 0.42f),
                          polygon(x, y, {{-0.76f, 0.16f}, {0.76f, 0.16f}, {0, -0.82f}})});
       }},
      {"Diamond",
       [](float x, float y) {
         return polygon(x, y, {{0, 0.92f}, {0.7f, 0}, {0, -0.92f}, {-0.7f, 0}});
       }},
  };
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (const auto& [name, distance] : shapes)
    sprites.push_back(draw(200, 200, 100, name, [&distance](float x, float y, float pixel) {
      return whiteShape(distance(x, y), pixel);
    }));
  return sprites;
}

std::vector<std::shared_ptr<Sprite>> blotSprites(int count) {
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int k = 0; k < count; ++k) {
    const float phase = 1.3f * k + 0.4f;
    const int lobes = 5 + k % 3;
    sprites.push_back(draw(220, 220, 100, "Blot", [=](float x, float y, float pixel) {
      const float a = std::atan2(y, x);
      const float r = 0.58f + 0.12f * std::sin(lobes * a + phase) + 0.05f * std::sin(3 * a - phase);
      float d = std::hypot(x, y) - r;
      for (int i = 0; i < 4; ++i) {
        const float da = phase + i * 1.7f;
        const float dr = 0.8f + 0.1f * ((i + k) % 2);
        d = std::min(d, circle(x, y, dr * std::cos(da), dr * std::sin(da), 0.07f + 0.02f * (i % 2)));
      }
      return grey(1, cover(d, pixel));
    }));
  }
  return sprites;
}

std::shared_ptr<Sprite> backArrowSprite(int size) {
  return draw(size, size, 100, "BackArrow", [](float x, float y, float pixel) {
    const float shaft = box(x + 0.22f, y, 0.42f, 0.15f, 0.1f);
    const float head = polygon(x, y, {{0.05f, 0.55f}, {0.7f, 0}, {0.05f, -0.55f}});
    return grey(1, cover(std::min(shaft, head) - 0.04f, pixel));
  });
}

namespace {

// The emoji pictures of one engine, drawn once each.
struct EmojiArt {
  FontRenderer fonts;
  std::map<std::pair<std::u32string, int>, std::shared_ptr<Texture>> drawn;
};

}  // namespace

std::shared_ptr<Sprite> emojiSprite(Engine& engine, std::u32string_view emoji, int pixelSize,
                                    float pixelsPerUnit) {
  EmojiArt* art = engine.service<EmojiArt>();
  if (!art) art = &engine.provide(std::make_shared<EmojiArt>());
  auto key = std::pair{std::u32string(emoji), pixelSize};
  auto found = art->drawn.find(key);
  if (found == art->drawn.end()) {
    Image picture = art->fonts.renderEmoji(emoji, pixelSize);
    std::shared_ptr<Texture> texture;
    if (!picture.empty()) texture = std::make_shared<Texture>(std::move(picture), "Emoji");
    found = art->drawn.emplace(key, texture).first;
  }
  if (!found->second) return ringedDiscSprite(pixelSize, Color::rgb255(255, 220, 120), Color::white(), 0.1f);
  return Sprite::of(found->second, pixelsPerUnit);
}

}  // namespace lawh
