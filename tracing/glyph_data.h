#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image.h"

namespace lawh {

// The traceable glyphs of the letter and number levels, read from assets/glyphs (format and scale:
// assets/glyphs/README.md). Plain data: the letter object recipe turns it into strokes, ticks, dots,
// checkpoints and colliders.
//
// Coordinates are world units in the letter object's plane, +x right, +y up, origin at the centre of
// the glyph's picture (see renderGlyphPicture).

// The picture is the glyph drawn by the app's Arabic font at this em size, in pixels...
inline constexpr int kGlyphPixelSize = 240;
// ...and shown at this many picture pixels per world unit (so a glyph's em is 12 units).
inline constexpr float kGlyphPixelsPerUnit = 20.0f;
// The longest segment a stroke keeps once the tracing engine has made it dense (world units).
inline constexpr float kStrokeSegment = 0.4f;
// A finger's tolerance: the radius of the touch collider around every dense stroke point (world
// units). The glyph's strokes are about 1.7 units wide, so this reaches 0.15 beyond their edge.
inline constexpr float kFingerRadius = 1.0f;
// The font the glyph pictures are drawn with (Noto Sans Arabic Bold, Debian's fonts-noto-core).
inline constexpr std::string_view kGlyphFontFile = "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf";

enum class GlyphKind { Letter, Number };

struct GlyphPoint {
  float x = 0.0f;  // world units
  float y = 0.0f;  // world units
  friend bool operator==(const GlyphPoint&, const GlyphPoint&) = default;
};

struct GlyphStroke {
  std::vector<GlyphPoint> points;        // in drawing order, at least two
  std::optional<GlyphPoint> checkpoint;  // where the stroke comes back over its earlier part
};

struct Glyph {
  GlyphKind kind = GlyphKind::Letter;
  int level = 0;                     // 1-28 for letters, 1-10 for numbers
  std::string text;                  // UTF-8, as the level shows it ("هـ" for letter 26)
  std::string render;                // UTF-8 code points the font draws, left to right
  std::vector<GlyphStroke> strokes;  // in drawing order: "Part_1", "Part_2", ...
  std::vector<GlyphPoint> dots;      // in tapping order
  std::vector<GlyphPoint> ticks;     // tick 1 first
};

// A glyph file that cannot be read or does not describe a glyph. what() names the file and the fault.
class GlyphDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses one glyph file's text; `source` names it in errors. Throws GlyphDataError.
Glyph parseGlyph(std::string_view json, std::string_view source);
// Reads and parses one glyph file. Throws GlyphDataError.
Glyph loadGlyph(const std::filesystem::path& file);
// The file of a level in the glyph folder: "letter_07.json", "number_10.json".
std::filesystem::path glyphFile(const std::filesystem::path& folder, GlyphKind kind, int level);

// Makes a polyline dense the way the tracing engine does: while a segment is longer than
// `maxSegment`, its midpoint is inserted and the first half examined again. The given points stay,
// in their order.
std::vector<GlyphPoint> densify(std::vector<GlyphPoint> points, float maxSegment = kStrokeSegment);

// The glyph's guide picture: `render` drawn in white (straight alpha) by the font at kGlyphPixelSize
// and cropped to the smallest rectangle holding every pixel with alpha above 0. Its centre is the
// glyph's origin; one world unit is kGlyphPixelsPerUnit pixels. Throws GlyphDataError when the font
// cannot be opened or draws nothing.
Image renderGlyphPicture(const Glyph& glyph, const std::filesystem::path& fontFile = kGlyphFontFile);

// Between world positions and picture positions of a picture of the given size. Picture positions
// are in pixels from the picture's top-left corner, x right, y down: pixel (i, j) covers i..i+1 and
// j..j+1, so its centre is (i + 0.5, j + 0.5).
GlyphPoint pictureToWorld(float px, float py, int width, int height);
GlyphPoint worldToPicture(GlyphPoint world, int width, int height);

}  // namespace lawh
