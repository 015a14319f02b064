#pragma once

// A picture drawn in code, as the build and the app both know it: a name that says what it shows and
// every parameter it was painted with (the generated file is Art/<name>.png), and how to paint it.
//
//   ArtRecipe planet{artName("Planet", 384, light, dark), [=] { return paintPicture(384, 384, shader); }};

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "engine/image.h"
#include "engine/math.h"

namespace lawh {

struct ArtRecipe {
  std::string name;
  std::function<Image()> paint;
};

namespace detail {
inline void appendArtPart(std::string& name, int value) {
  name += '_' + std::to_string(value);
}
inline void appendArtPart(std::string& name, float value) {
  char text[32];
  std::snprintf(text, sizeof text, "_%g", double(value));
  name += text;
}
inline void appendArtPart(std::string& name, Color c) {
  const auto byte = [](float v) { return unsigned(clamp01(v) * 255 + 0.5f); };
  char text[16];
  std::snprintf(text, sizeof text, "_%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  name += text;
}
}  // namespace detail

// "Kind_p1_p2...": ints in decimal, floats shortest (%g), colours as rrggbbaa.
template <class... Parts>
std::string artName(std::string_view kind, Parts... parts) {
  std::string name(kind);
  (detail::appendArtPart(name, parts), ...);
  return name;
}

}  // namespace lawh
