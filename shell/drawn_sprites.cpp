#include "shell/disc_sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/image.h"
#include "engine/render/texture.h"

namespace lawh {

namespace {
std::uint8_t byte(float v) {
  return std::uint8_t(std::lround(clamp01(v) * 255));
}
}  // namespace

std::shared_ptr<Sprite> discSprite(int diameter, Color light, Color dark, float pixelsPerUnit) {
  diameter = std::max(diameter, 2);
  Image image(diameter, diameter, 4);
  float radius = diameter / 2.0f;
  for (int y = 0; y < diameter; ++y) {
    for (int x = 0; x < diameter; ++x) {
      // Pixel centres, in units of the radius, y up (image rows run top to bottom).
      float dx = (x + 0.5f - radius) / radius, dy = (radius - y - 0.5f) / radius;
      float distance = std::sqrt(dx * dx + dy * dy);
      float coverage = clamp01((1 - distance) * radius + 0.5f);
      float shade = clamp01((dx - dy + 1.4f) / 2.8f);  // 0 at the upper left, 1 at the lower right
      Color c = Color::lerp(light, dark, shade);
      std::uint8_t* p = image.at(x, y);
      p[0] = byte(c.r);
      p[1] = byte(c.g);
      p[2] = byte(c.b);
      p[3] = byte(c.a * coverage);
    }
  }
  return Sprite::of(std::make_shared<Texture>(std::move(image), "Disc"), pixelsPerUnit);
}

}  // namespace lawh
