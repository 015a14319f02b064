/*
 * Copies each pixel with all its channels together, so columns are reversed but the bytes within a
 * pixel are not.
 */
#include "engine/image.h"

#include <algorithm>

namespace lawh {

Image mirroredHorizontally(const Image& src) {
  Image out(src.width, src.height, src.channels);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) std::copy_n(src.at(src.width - 1 - x, y), src.channels, out.at(x, y));
  return out;
}

}  // namespace lawh
