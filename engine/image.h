#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lawh {

// A picture in memory: rows top to bottom, pixels left to right, `channels` bytes each
// (3 = RGB, 4 = RGBA, straight alpha). A default Image is empty.
struct Image {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<std::uint8_t> pixels;

  Image() = default;
  Image(int w, int h, int c) : width(w), height(h), channels(c), pixels(std::size_t(w) * h * c, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* at(int x, int y) { return pixels.data() + (std::size_t(y) * width + x) * channels; }
  const std::uint8_t* at(int x, int y) const {
    return pixels.data() + (std::size_t(y) * width + x) * channels;
  }
};

// A rectangle of an image's pixels: x from the left, y from the top row, both inclusive of the start.
struct ImageRegion {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const ImageRegion&) const = default;
  // The smallest region holding both (an empty one adds nothing).
  ImageRegion united(const ImageRegion& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

// `src` mirrored left to right (a page seen from behind, an arrow turned round).
Image mirroredHorizontally(const Image& src);

}  // namespace lawh
