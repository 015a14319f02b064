/*
 * Fills an image by calling a shader at each pixel's centre and storing the colour as four bytes.
 */
#include "shell/sprite_painter.h"

#include <algorithm>
#include <cmath>

namespace lawh {

namespace {

// Clamping first keeps values from wrapping: 1.2 gives 255, 0.5 gives 128.
std::uint8_t byte(float v) {
  return std::uint8_t(std::lround(clamp01(v) * 255));
}

}  // namespace

Image paintPicture(int width, int height, const PixelShader& shade) {
  width = std::max(width, 2);
  height = std::max(height, 2);
  Image image(width, height, 4);
  const float half = std::min(width, height) / 2.0f;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      // In a 4 x 2 picture half is 1, so the top left pixel is shaded at (-1.5, 0.5).
      const Color c =
          shade((column + 0.5f - width / 2.0f) / half, (height / 2.0f - row - 0.5f) / half, 1 / half);
      std::uint8_t* p = image.at(column, row);
      p[0] = byte(c.r);
      p[1] = byte(c.g);
      p[2] = byte(c.b);
      p[3] = byte(c.a);
    }
  return image;
}

}  // namespace lawh
