#pragma once

// A page of the colouring book: what the book opens for one picture.

#include <string>

namespace lawh {

struct ColoringPage {
  std::string name;   // names the saved colouring: ColoringBook/<name>.png under the data folder
  std::string lines;  // the line art's texture resource (black lines on transparent)
  bool operator==(const ColoringPage&) const = default;
};

}  // namespace lawh
