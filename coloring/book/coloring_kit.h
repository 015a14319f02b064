#pragma once

// The colouring book's shared state, one per engine (an engine service): the page the book opens
// next, and where each page's colouring is kept between runs,
//
//   <persistent data folder>/ColoringBook/<page name>.png
//
// the page as the child left it (an RGB PNG, lines included), written after every change.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "coloring/book/coloring_page.h"

namespace lawh {

class Engine;
class Texture;

class ColoringKit {
 public:
  static constexpr std::string_view kScene = "ColoringBook";
  static constexpr std::string_view kFolder = "ColoringBook";

  // The engine's kit, made on first use.
  static ColoringKit& of(Engine& engine);

  std::optional<ColoringPage> selectedPage;

  static std::filesystem::path savedFile(Engine& engine, const ColoringPage& page);
  // The saved colouring of `page`, or null when there is none (or it cannot be read).
  static std::shared_ptr<Texture> savedImage(Engine& engine, const ColoringPage& page);
};

}  // namespace lawh
