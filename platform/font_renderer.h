#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image.h"

namespace lawh {

// The app's Arabic font resource; a font of the system serves it (see FontRenderer).
inline constexpr std::string_view kArabicFontResource = "PalatinoSansArabic-Bold";

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  std::string font{kArabicFontResource};  // font resource name
  int pixelSize = 32;                     // em size in pixels
  std::array<std::uint8_t, 4> rgba{255, 255, 255, 255};
  TextAlign align = TextAlign::Center;  // of each line within the widest line
};

struct TextSize {
  int width = 0;   // pixels
  int height = 0;  // pixels: every line is as tall as the font's ascent plus descent
};

// Draws text that is already in display order (see shapeArabic) from left to right into RGBA images,
// one line per "\n". A run of characters the resource's font lacks is drawn with its fallback font
// (DejaVu Sans for the built-in resources), so Latin letters and signs inside Arabic text show.
//
// Font resources: "PalatinoSansArabic-Bold" is served by Noto Sans Arabic Bold; any other name is the
// stem of a font file (name.ttf or name.otf) found in the font folders. Opened fonts are kept per file
// and size for the renderer's lifetime. Not thread-safe: use one renderer from one thread.
class FontRenderer {
 public:
  // `fontFolders` are searched in order, each one recursively.
  explicit FontRenderer(std::vector<std::filesystem::path> fontFolders = systemFontFolders());
  ~FontRenderer();
  FontRenderer(const FontRenderer&) = delete;
  FontRenderer& operator=(const FontRenderer&) = delete;

  // The system's usual font folders, user folders first.
  static std::vector<std::filesystem::path> systemFontFolders();

  // True when a font file for `resource` exists and opens.
  bool hasFont(std::string_view resource);
  // The size render() gives; {0, 0} for empty text or a missing font.
  TextSize measure(std::string_view displayUtf8, const TextStyle& style);
  // A straight-alpha RGBA image of the text in the style's colour; empty for empty text or a missing font.
  Image render(std::string_view displayUtf8, const TextStyle& style);
  // A colour emoji (one code point or a sequence such as a flag or a joined family) as a straight-alpha
  // RGBA image, scaled so its em is `pixelSize` pixels; empty when the emoji font lacks it.
  Image renderEmoji(std::u32string_view codepoints, int pixelSize);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lawh
