#include "shell/drawn_sprites.h"

#include <algorithm>
#include <cmath>

#include "shell/sprite_painter.h"

namespace lawh {

namespace {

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

ArtRecipe discArt(int diameter, Color light, Color dark) {
  return {artName("Disc", diameter, light, dark), [=] {
            return paintPicture(diameter, diameter, [light, dark](float x, float y, float pixel) {
              float shade = clamp01((x - y + 1.4f) / 2.8f);  // 0 at the upper left, 1 at the lower right
              Color c = Color::lerp(light, dark, shade);
              return c.withAlpha(c.a * coverage(std::hypot(x, y) - 1, pixel));
            });
          }};
}

ArtRecipe speakerArt(int size, Color ink, bool muted) {
  return {artName(muted ? "SpeakerMuted" : "Speaker", size, ink), [=] {
            return paintPicture(size, size, [ink, muted](float x, float y, float pixel) {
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
                  for (float radius : {0.42f, 0.72f})
                    distance = std::min(distance, std::fabs(r - radius) - kStroke);
                }
              }
              return ink.withAlpha(ink.a * coverage(distance, pixel));
            });
          }};
}

}  // namespace lawh
