#pragma once

// The line pictures of the chooser, the colouring book and the painter, in grid order: picture i is
// kColoringPictures[i]. Each is assets/pictures/lines/<name>.svg, rendered at build time as the
// colouring page "Pictures/Lines/<name>" and the painter's outline "Pictures/Paint/<name>".

#include <array>
#include <string>
#include <string_view>

namespace lawh {

inline constexpr std::array<std::string_view, 6> kColoringPictures{
    "01-cat", "02-fish", "03-apple", "04-car", "05-house", "06-sun",
};

inline std::string pageResource(std::string_view picture) {
  return "Pictures/Lines/" + std::string(picture);
}
inline std::string outlineResource(std::string_view picture) {
  return "Pictures/Paint/" + std::string(picture);
}

}  // namespace lawh
