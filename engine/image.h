#pragma once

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

}  // namespace lawh
