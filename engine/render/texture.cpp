#include "engine/render/texture.h"

namespace lawh {

Image Texture::toRgba(const Image& src) {
  Image out(src.width, src.height, 4);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      const std::uint8_t* s = src.at(x, y);
      std::uint8_t* d = out.at(x, y);
      if (src.channels >= 3) {
        d[0] = s[0], d[1] = s[1], d[2] = s[2];
        d[3] = src.channels == 4 ? s[3] : 255;
      } else {
        d[0] = d[1] = d[2] = s[0];
        d[3] = src.channels == 2 ? s[1] : 255;
      }
    }
  return out;
}

}  // namespace lawh
