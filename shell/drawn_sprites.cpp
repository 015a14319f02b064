#include "shell/drawn_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/image.h"
#include "engine/render/texture.h"

namespace lawh {

namespace {

std::uint8_t byte(float v) {
  return std::uint8_t(std::lround(clamp01(v) * 255));
}

// Fills a square picture from `shade`, which gets each pixel centre as (x, y) in -1..1, y up, and the
// size of one pixel in those units, and gives the pixel's colour (its alpha: the coverage).
std::shared_ptr<Sprite> draw(int size, float pixelsPerUnit, const char* name,
                             const std::function<Color(float x, float y, float pixel)>& shade) {
  size = std::max(size, 2);
  Image image(size, size, 4);
  float half = size / 2.0f;
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      Color c = shade((column + 0.5f - half) / half, (half - row - 0.5f) / half, 1 / half);
      std::uint8_t* p = image.at(column, row);
      p[0] = byte(c.r);
      p[1] = byte(c.g);
      p[2] = byte(c.b);
      p[3] = byte(c.a);
    }
  }
  return Sprite::of(std::make_shared<Texture>(std::move(image), name), pixelsPerUnit);
}

// Coverage of a shape whose signed distance (negative inside) is `distance`, with a one-pixel edge.
float cover(float distance, float pixel) {
  return clamp01(0.5f - distance / pixel);
}

float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  float t = clamp01(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy));
  return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// The speaker's body: a box and a cone opening to the right, in -1..1 units.
float speakerDistance(float x, float y) {
  float box = std::max(std::fabs(x + 0.62f) - 0.16f, std::fabs(y) - 0.22f);
  float coneHalfHeight = 0.22f + (x + 0.46f) * 1.05f;  // widens from the box to x = -0.04
  float cone = std::max({-(x + 0.46f), x + 0.04f, std::fabs(y) - coneHalfHeight});
  return std::min(box, cone);
}

}  // namespace

std::shared_ptr<Sprite> discSprite(int diameter, Color light, Color dark, float pixelsPerUnit) {
  return draw(diameter, pixelsPerUnit, "Disc", [light, dark](float x, float y, float pixel) {
    float shade = clamp01((x - y + 1.4f) / 2.8f);  // 0 at the upper left, 1 at the lower right
    Color c = Color::lerp(light, dark, shade);
    return c.withAlpha(c.a * cover(std::hypot(x, y) - 1, pixel));
  });
}

std::shared_ptr<Sprite> speakerSprite(int size, Color ink, bool muted) {
  return draw(size, 100, muted ? "SpeakerMuted" : "Speaker", [ink, muted](float x, float y, float pixel) {
    constexpr float kZoom = 0.8f;     // the drawing below spans about -0.8..0.8: fill the square
    constexpr float kStroke = 0.09f;  // half the width of the waves and the cross
    x *= kZoom;
    y *= kZoom;
    pixel *= kZoom;
    float distance = speakerDistance(x, y);
    if (muted) {
      float cross = std::min(segmentDistance(x, y, 0.2f, -0.28f, 0.76f, 0.28f),
                             segmentDistance(x, y, 0.2f, 0.28f, 0.76f, -0.28f));
      distance = std::min(distance, cross - kStroke);
    } else {
      float angle = std::atan2(y, x + 0.1f);
      if (std::fabs(angle) < 0.8f) {
        float r = std::hypot(x + 0.1f, y);
        for (float radius : {0.42f, 0.72f}) distance = std::min(distance, std::fabs(r - radius) - kStroke);
      }
    }
    return ink.withAlpha(ink.a * cover(distance, pixel));
  });
}

}  // namespace lawh
