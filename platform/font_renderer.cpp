/*
 * Renders display-order text and emoji to RGBA images with SDL_ttf. A font resource name leads to
 * candidate file names, which are searched for in the font folders and opened per size, with both
 * steps cached in Impl. Layout splits the text into lines and each line into runs of one font,
 * primary or fallback. measure() and render() use the same layout, so their sizes agree. Emoji are
 * drawn at one fixed size and then resampled.
 */
#include "platform/font_renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "platform/text_shaper.h"

namespace lawh {
namespace fs = std::filesystem;

namespace {

// Noto Color Emoji is a bitmap font with a single strike; it opens only at this size and is scaled.
constexpr int kEmojiStrikeSize = 109;
constexpr const char* kEmojiFontFile = "NotoColorEmoji.ttf";

struct FontFiles {
  std::vector<std::string> primary;   // first one found serves the resource
  std::vector<std::string> fallback;  // for characters the primary font lacks
};

// Other resources map to a file of the same name: "Title" tries Title.ttf, then Title.otf.
FontFiles filesFor(std::string_view resource) {
  if (resource == kArabicFontResource) {
    // Noto Sans Arabic carries every presentation form the shaper emits (Amiri would lose its ligatures).
    return {{"NotoSansArabic-Bold.ttf", "NotoNaskhArabic-Bold.ttf"},
            {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"}};
  }
  const std::string stem(resource);
  return {{stem + ".ttf", stem + ".otf"}, {"DejaVuSans.ttf"}};
}

struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

bool isSpace(char32_t c) {
  return c == U' ' || c == 0x00A0;
}

// Zero-width joiners, variation selectors and tags take part in emoji sequences without a glyph of their own.
bool isEmojiSequencePart(char32_t c) {
  return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0020 && c <= 0xE007F);
}

// Copies an SDL surface into a straight-alpha RGBA image.
Image toImage(SDL_Surface* rendered) {
  // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is what the image
  // expects.
  SurfacePtr surface(SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0));
  if (!surface) return {};
  Image image(surface->w, surface->h, 4);
  for (int y = 0; y < surface->h; ++y) {
    // Rows are copied one by one because the surface's pitch may be larger than width * 4.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch;
    std::copy_n(row, std::size_t(surface->w) * 4, image.at(0, y));
  }
  return image;
}

// Draws `source` over `target` at (left, top) with straight alpha, scaling the source's alpha by `opacity`
// (0-255); parts outside the target are clipped.
void drawOver(Image& target, const Image& source, int left, int top, int opacity) {
  // Starting at -top and -left skips the part before the target's edge: with left = -3 the first
  // column read is 3.
  for (int y = std::max(0, -top); y < source.height && top + y < target.height; ++y) {
    for (int x = std::max(0, -left); x < source.width && left + x < target.width; ++x) {
      const std::uint8_t* src = source.at(x, y);
      std::uint8_t* dst = target.at(left + x, top + y);
      const int srcA = src[3] * opacity / 255;
      // Besides saving work, this keeps outA above zero for the division below.
      if (srcA == 0) continue;
      // Example: an opaque source at opacity 128 over an opaque target gives srcA 128, dstA 127
      // and outA 255, so a channel of 200 over 100 becomes 38300 / 255 = 150.
      const int dstA = dst[3] * (255 - srcA) / 255;
      const int outA = srcA + dstA;
      for (int c = 0; c < 3; ++c) dst[c] = std::uint8_t((src[c] * srcA + dst[c] * dstA) / outA);
      dst[3] = std::uint8_t(outA);
    }
  }
}

// Box-filter resampling in premultiplied alpha, so transparent pixels leave no dark fringe.
Image resample(const Image& source, int width, int height) {
  Image out(width, height, 4);
  // Source pixels per output pixel: shrinking 109 columns to 32 gives about 3.41, so output column
  // 0 takes source columns 0 to 2 whole and 0.41 of column 3.
  const double scaleX = double(source.width) / width;
  const double scaleY = double(source.height) / height;
  for (int y = 0; y < height; ++y) {
    const double y0 = y * scaleY, y1 = (y + 1) * scaleY;
    for (int x = 0; x < width; ++x) {
      const double x0 = x * scaleX, x1 = (x + 1) * scaleX;
      double sum[4] = {0, 0, 0, 0};
      double area = 0;
      // The upper limit is capped at the source height because rounding in y1 could otherwise
      // reach one row too far.
      for (int sy = int(y0); sy < std::min(source.height, int(std::ceil(y1))); ++sy) {
        const double wy = std::min(y1, sy + 1.0) - std::max(y0, double(sy));
        for (int sx = int(x0); sx < std::min(source.width, int(std::ceil(x1))); ++sx) {
          // The weight is the area of the source pixel that lies inside the output pixel's box, 1
          // when it is fully covered.
          const double w = wy * (std::min(x1, sx + 1.0) - std::max(x0, double(sx)));
          const std::uint8_t* p = source.at(sx, sy);
          const double alpha = p[3] * w;
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * alpha;
          sum[3] += alpha;
          area += w;
        }
      }
      std::uint8_t* q = out.at(x, y);
      // No visible source pixel means no colour to average, and dividing by sum[3] would fail.
      if (sum[3] <= 0 || area <= 0) continue;
      // Colour is divided by the summed alpha, but alpha by the covered area, so transparent
      // pixels lower the opacity without affecting the colour.
      for (int c = 0; c < 3; ++c) q[c] = std::uint8_t(std::lround(sum[c] / sum[3]));
      q[3] = std::uint8_t(std::lround(sum[3] / area));
    }
  }
  return out;
}

struct Run {
  TTF_Font* font = nullptr;
  std::string utf8;
  int x = 0;  // from the line's left edge, pixels
};

struct Line {
  std::vector<Run> runs;
  int width = 0;
};

struct Layout {
  std::vector<Line> lines;
  int width = 0;
  int ascent = 0;      // baseline below a line's top, pixels
  int lineHeight = 0;  // pixels
  int height() const { return lineHeight * int(lines.size()); }
};

// These pointers are borrowed from the opened map in Impl, which closes the fonts.
struct Fonts {
  TTF_Font* primary = nullptr;
  TTF_Font* fallback = nullptr;  // may be null
};

// Picks the font of each character: the primary font when it has the glyph, else the fallback;
// a space stays in the run before it, so "a b" in the fallback font is one run.
TTF_Font* fontFor(char32_t c, const Fonts& fonts, TTF_Font* current) {
  if (current && isSpace(c) && TTF_GlyphIsProvided32(current, c)) return current;
  if (TTF_GlyphIsProvided32(fonts.primary, c) || !fonts.fallback) return fonts.primary;
  // A character neither font has goes to the primary font.
  return TTF_GlyphIsProvided32(fonts.fallback, c) ? fonts.fallback : fonts.primary;
}

Line layoutLine(std::u32string_view text, const Fonts& fonts) {
  Line line;
  std::u32string pending;
  TTF_Font* current = nullptr;
  // Ends the current run. It starts at the width reached so far and then adds its own; if
  // measuring fails the run is kept but adds no width.
  auto flush = [&] {
    if (pending.empty()) return;
    Run run{current, utf32ToUtf8(pending), line.width};
    int width = 0;
    if (TTF_SizeUTF8(current, run.utf8.c_str(), &width, nullptr) == 0) line.width += width;
    line.runs.push_back(std::move(run));
    pending.clear();
  };
  for (char32_t c : text) {
    TTF_Font* font = fontFor(c, fonts, current);
    // The flush must come before current changes, since the pending characters belong to the old
    // font. On the first character nothing is pending, so the null font is not used.
    if (font != current) flush();
    current = font;
    pending += c;
  }
  flush();
  return line;
}

Layout layoutText(std::string_view displayUtf8, const Fonts& fonts) {
  Layout layout;
  layout.ascent = TTF_FontAscent(fonts.primary);
  // SDL_ttf reports the descent as a negative number, hence the sign.
  int descent = -TTF_FontDescent(fonts.primary);
  if (fonts.fallback) {
    // Ascent and descent take their maximum separately so that either font fits on a shared
    // baseline: 20 up and 6 down with 18 up and 8 down gives a line height of 28. The fallback
    // counts even when no character uses it, which keeps line heights equal for different texts.
    layout.ascent = std::max(layout.ascent, TTF_FontAscent(fonts.fallback));
    descent = std::max(descent, -TTF_FontDescent(fonts.fallback));
  }
  layout.lineHeight = layout.ascent + descent;
  const std::u32string text = utf8ToUtf32(displayUtf8);
  std::size_t start = 0;
  while (true) {
    // Without another '\n', find gives npos and min turns it into the end of the text. "a\n" makes
    // two lines, the second empty but still adding its height.
    const std::size_t end = std::min(text.find(U'\n', start), text.size());
    layout.lines.push_back(layoutLine(std::u32string_view(text).substr(start, end - start), fonts));
    layout.width = std::max(layout.width, layout.lines.back().width);
    if (end == text.size()) break;
    start = end + 1;
  }
  return layout;
}

// For a 60 pixel line in a 100 pixel box the results are 0, 20 and 40.
int alignedLeft(TextAlign align, int boxWidth, int lineWidth) {
  switch (align) {
    case TextAlign::Left:
      return 0;
    case TextAlign::Center:
      return (boxWidth - lineWidth) / 2;
    case TextAlign::Right:
      return boxWidth - lineWidth;
  }
  return 0;
}

}  // namespace

struct FontRenderer::Impl {
  std::vector<fs::path> folders;
  bool ready = false;
  // Misses are remembered as nullopt, which saves walking the folders again; a font installed
  // later is not noticed by this renderer.
  std::map<std::string, std::optional<fs::path>, std::less<>> located;  // file name -> path
  std::map<std::pair<fs::path, int>, FontPtr> opened;                   // file and size -> font

  // Each folder is checked directly first and then through its subfolders before the next one is
  // tried, so earlier folders win.
  std::optional<fs::path> locate(const std::string& fileName) {
    if (auto it = located.find(fileName); it != located.end()) return it->second;
    std::optional<fs::path> found;
    for (const fs::path& folder : folders) {
      std::error_code error;
      if (fs::is_regular_file(folder / fileName, error)) {
        found = folder / fileName;
        break;
      }
      const auto options = fs::directory_options::skip_permission_denied;
      // The error code replaces exceptions: a folder that does not exist sets it, and the loop is
      // skipped.
      for (fs::recursive_directory_iterator it(folder, options, error), end; !error && it != end;
           it.increment(error)) {
        if (it->path().filename() == fileName && it->is_regular_file(error)) {
          found = it->path();
          break;
        }
      }
      if (found) break;
    }
    located.emplace(fileName, found);
    return found;
  }

  // The returned pointer stays owned by opened and is valid until the renderer is destroyed. A
  // file that fails to open is cached as null and not tried again at that size.
  TTF_Font* open(const fs::path& file, int size) {
    auto key = std::make_pair(file, size);
    if (auto it = opened.find(key); it != opened.end()) return it->second.get();
    FontPtr font(TTF_OpenFont(file.c_str(), size));
    if (font) TTF_SetFontDirection(font.get(), TTF_DIRECTION_LTR);  // the text comes in display order
    return opened.emplace(std::move(key), std::move(font)).first->second.get();
  }

  // A file that is found but cannot be opened does not end the search; the next name gets its
  // turn.
  TTF_Font* openFirst(const std::vector<std::string>& fileNames, int size) {
    for (const std::string& name : fileNames) {
      if (auto file = locate(name)) {
        if (TTF_Font* font = open(*file, size)) return font;
      }
    }
    return nullptr;
  }

  std::optional<Fonts> fontsFor(std::string_view resource, int size) {
    // Path separators are refused because the resource becomes part of a file name and must not
    // lead into another folder.
    if (!ready || size <= 0 || resource.empty() || resource.find_first_of("/\\") != std::string_view::npos) {
      return std::nullopt;
    }
    const FontFiles files = filesFor(resource);
    Fonts fonts{openFirst(files.primary, size), openFirst(files.fallback, size)};
    // The primary font is required, while a missing fallback just stays null.
    if (!fonts.primary) return std::nullopt;
    return fonts;
  }
};

FontRenderer::FontRenderer(std::vector<fs::path> fontFolders) : impl_(std::make_unique<Impl>()) {
  impl_->folders = std::move(fontFolders);
  // If TTF_Init fails, ready stays false and the public methods answer as if there were no fonts.
  impl_->ready = TTF_Init() == 0;
}

FontRenderer::~FontRenderer() {
  // Fonts must be closed while SDL_ttf is still running, so the map is emptied before TTF_Quit.
  impl_->opened.clear();
  if (impl_->ready) TTF_Quit();
}

// The order is the search priority. The narrow noto and dejavu folders come before
// /usr/share/fonts, so common fonts are found without walking the whole tree. With XDG_DATA_HOME
// set, the folders under HOME are not added.
std::vector<fs::path> FontRenderer::systemFontFolders() {
  std::vector<fs::path> folders;
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
    folders.emplace_back(fs::path(dataHome) / "fonts");
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folders.emplace_back(fs::path(home) / ".local/share/fonts");
    folders.emplace_back(fs::path(home) / ".fonts");
  }
  folders.emplace_back("/usr/local/share/fonts");
  folders.emplace_back("/usr/share/fonts/truetype/noto");
  folders.emplace_back("/usr/share/fonts/truetype/dejavu");
  folders.emplace_back("/usr/share/fonts");
  return folders;
}

bool FontRenderer::hasFont(std::string_view resource) {
  // The size is only there because a font has to be opened to be checked; the opened font stays in
  // the cache.
  return impl_->fontsFor(resource, 16).has_value();
}

TextSize FontRenderer::measure(std::string_view displayUtf8, const TextStyle& style) {
  const auto fonts = impl_->fontsFor(style.font, style.pixelSize);
  if (!fonts || displayUtf8.empty()) return {};
  const Layout layout = layoutText(displayUtf8, *fonts);
  if (layout.width <= 0) return {};  // render() gives no image for text without width
  return {layout.width, layout.height()};
}

Image FontRenderer::render(std::string_view displayUtf8, const TextStyle& style) {
  const auto fonts = impl_->fontsFor(style.font, style.pixelSize);
  if (!fonts || displayUtf8.empty()) return {};
  const Layout layout = layoutText(displayUtf8, *fonts);
  if (layout.width <= 0 || layout.height() <= 0) return {};
  Image image(layout.width, layout.height(), 4);
  // Glyphs are drawn opaque and the style's alpha is applied by drawOver, so it is not counted
  // twice.
  const SDL_Color colour{style.rgba[0], style.rgba[1], style.rgba[2], 255};
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const Line& line = layout.lines[i];
    const int left = alignedLeft(style.align, layout.width, line.width);
    // This is the line's baseline. Subtracting the run font's own ascent lines up both fonts: with
    // a layout ascent of 20, a font with ascent 18 is drawn 2 pixels below the line's top.
    const int top = int(i) * layout.lineHeight + layout.ascent;
    for (const Run& run : line.runs) {
      SurfacePtr surface(TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), colour));
      // A run that cannot be rendered leaves a gap, and the rest of the text is still drawn.
      if (!surface) continue;
      drawOver(image, toImage(surface.get()), left + run.x, top - TTF_FontAscent(run.font), style.rgba[3]);
    }
  }
  return image;
}

Image FontRenderer::renderEmoji(std::u32string_view codepoints, int pixelSize) {
  if (!impl_->ready || codepoints.empty() || pixelSize <= 0) return {};
  TTF_Font* font = impl_->openFirst({kEmojiFontFile}, kEmojiStrikeSize);
  if (!font) return {};
  for (char32_t c : codepoints) {
    // One missing glyph rejects the whole sequence, so the caller gets an empty image rather than
    // part of an emoji. Joiners and selectors are exempt because the font may not list them.
    if (!isEmojiSequencePart(c) && !TTF_GlyphIsProvided32(font, c)) return {};
  }
  const std::string utf8 = utf32ToUtf8(codepoints);
  SurfacePtr surface(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!surface) return {};
  const Image strike = toImage(surface.get());
  // pixelSize is a font size, not the exact image height: at 32 the scale is 32 / 109, so a strike
  // image 128 pixels high becomes 38. The minimum of 1 below keeps tiny sizes from giving an empty
  // image.
  const double scale = double(pixelSize) / kEmojiStrikeSize;
  const int width = std::max(1, int(std::lround(strike.width * scale)));
  const int height = std::max(1, int(std::lround(strike.height * scale)));
  return resample(strike, width, height);
}

}  // namespace lawh
