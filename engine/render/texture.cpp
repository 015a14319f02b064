/*
 * Converts images to four channels and logs changed regions in a ring indexed by version, so a
 * reader with an older version can ask for just what changed since.
 */
#include "engine/render/texture.h"

#include <algorithm>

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

void Texture::markChanged(ImageRegion region) {
  // Trims the region to the image: x -5 with width 10 becomes x 0 with width 5.
  int x0 = std::clamp(region.x, 0, width()), y0 = std::clamp(region.y, 0, height());
  int x1 = std::clamp(region.x + region.width, x0, width());
  int y1 = std::clamp(region.y + region.height, y0, height());
  ++version_;
  changes_[version_ % kRemembered] = {x0, y0, x1 - x0, y1 - y0};
}

std::optional<ImageRegion> Texture::changedSince(std::uint64_t version) const {
  // At version 20, a reader at 4 gets changes 5 to 20; one at 3 needs change 4, whose slot 20 has
  // reused.
  if (version == 0 || version > version_ || version_ - version > kRemembered) return std::nullopt;
  ImageRegion changed;
  for (std::uint64_t v = version + 1; v <= version_; ++v) changed = changed.united(changes_[v % kRemembered]);
  return changed;
}

}  // namespace lawh
