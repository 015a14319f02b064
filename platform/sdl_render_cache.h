#pragma once

// What the renderer keeps between frames: engine textures converted for the rasterizer, and texts drawn
// by the font renderer. A converted texture nobody asked for during kKeepFrames frames is dropped at
// endFrame(), so a scene's pictures go once the scene has gone; drawn texts stay within a budget (see
// TextCache).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/font_renderer.h"
#include "platform/sdl_render_raster.h"

namespace lawh {

class Texture;

namespace raster {

inline constexpr std::int64_t kKeepFrames = 120;

// Converted textures keyed by the texture and its version: a texture whose pixels changed (the painter's
// canvas) is converted again, once, at its next use; only the part it marked changed, when it says.
// softEdge asks for the line look (see fromImage).
class TextureCache {
 public:
  const Pixmap& get(const std::shared_ptr<Texture>& source, bool softEdge = false);
  void endFrame();
  std::size_t size() const { return entries_.size(); }
  // Whole conversions done so far; a texture drawn again unchanged costs none.
  std::int64_t conversions() const { return conversions_; }
  // Conversions of only the changed part of a texture.
  std::int64_t partialConversions() const { return partialConversions_; }

 private:
  struct Key {
    const Texture* source;
    bool softEdge;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.source) ^ std::size_t(k.softEdge);
    }
  };
  struct Entry {
    std::weak_ptr<Texture> source;  // tells a new texture at a freed address from the old one
    std::uint64_t version = 0;
    Pixmap pixmap;
    std::int64_t lastUsed = 0;
  };
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::int64_t frame_ = 0;
  std::int64_t conversions_ = 0;
  std::int64_t partialConversions_ = 0;
};

// A text broken into display lines, with the pixels of its widest line and of one line's height.
struct TextLines {
  std::vector<std::string> lines;
  int width = 0;
  int lineHeight = 0;
};

// Texts drawn in white (the renderer tints them), keyed by text, font, pixel size and alignment, so a text
// whose colour fades is drawn by the font renderer only once. Drawn texts stay while the cache holds
// less than its budget of pixels, so a screen shown again (the level map after a level, with its 28
// labels) does not draw all its texts in one frame; past the budget the texts unused longest go first,
// never one used in the last kKeepFrames frames.
inline constexpr std::size_t kTextBudgetBytes = std::size_t(32) << 20;

class TextCache {
 public:
  explicit TextCache(FontRenderer& fonts, std::size_t budgetBytes = kTextBudgetBytes)
      : fonts_(fonts), budgetBytes_(budgetBytes) {}
  // Empty for empty text or a font that is missing.
  const Pixmap& get(std::string_view displayText, std::string_view font, int pixelSize, TextAlign align);
  // The text's size as get() would draw it, without drawing it.
  TextSize measure(std::string_view displayText, std::string_view font, int pixelSize);
  // The display lines of a text wrapped at `maxWidth` pixels (0: at its line breaks only; see
  // LineBreaker). `typed` says `text` is Arabic as typed, shaped line by line; otherwise `text` is
  // already in display order (see wrapDisplayText).
  const TextLines& lines(std::string_view text, bool typed, std::string_view font, int pixelSize,
                         int maxWidth);
  void endFrame();
  std::size_t size() const { return entries_.size(); }
  std::int64_t renders() const { return renders_; }
  // Bytes of the drawn texts held.
  std::size_t bytes() const;

 private:
  struct Entry {
    Pixmap pixmap;
    std::int64_t lastUsed = 0;
  };
  struct Layout {
    TextLines lines;
    std::int64_t lastUsed = 0;
  };
  static std::string keyOf(std::string_view text, std::string_view font, int pixelSize, TextAlign align);

  FontRenderer& fonts_;
  std::size_t budgetBytes_;
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, Layout> layouts_;
  std::int64_t frame_ = 0;
  std::int64_t renders_ = 0;
};

}  // namespace raster
}  // namespace lawh
