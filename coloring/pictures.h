#pragma once

// The line pictures of the chooser, the colouring book and the painter, in grid order: picture i is
// kColoringPictures[i]. Each is assets/pictures/lines/<name>.svg, rendered at build time as the
// colouring page "Pictures/Lines/<name>", the chooser's icon "Pictures/Icons/<name>" and the painter's
// outline "Pictures/Paint/<name>".

#include <array>
#include <string>
#include <string_view>

namespace lawh {

inline constexpr std::array<std::string_view, 29> kColoringPictures{
    "01-cat",    "02-fish",       "03-apple",     "04-car",       "05-house",      "06-sun",
    "07-dog",    "08-rabbit",     "09-bird",      "10-turtle",    "11-butterfly",  "12-snail",
    "13-banana", "14-strawberry", "15-pear",      "16-cherries",  "17-watermelon", "18-bus",
    "19-boat",   "20-plane",      "21-train",     "22-circle",    "23-square",     "24-triangle",
    "25-star",   "26-baa-duck",   "27-taa-apple", "28-seen-fish", "29-sheen-sun",
};

inline std::string pageResource(std::string_view picture) {
  return "Pictures/Lines/" + std::string(picture);
}
inline std::string iconResource(std::string_view picture) {
  return "Pictures/Icons/" + std::string(picture);
}
inline std::string outlineResource(std::string_view picture) {
  return "Pictures/Paint/" + std::string(picture);
}

}  // namespace lawh
