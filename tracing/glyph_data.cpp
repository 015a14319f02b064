/*
 * Turns a glyph's JSON text into a checked Glyph and draws its guide picture with SDL_ttf. Parsing
 * runs top down: parseGlyph fetches each required key through field and hands the value to a
 * reader, along with a path such as strokes[0].points[3], so that an error names the exact spot.
 * The readers report faults through fail, which throws, so a caller never receives a half-filled
 * glyph. The picture is drawn, converted to a fixed byte order and then cropped. densify and the
 * coordinate conversions are pure functions that depend on nothing loaded.
 */
#include "tracing/glyph_data.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

namespace lawh {
namespace {

using nlohmann::json;

// Being noreturn lets readKind end on this call without a return value, and lets the readers carry
// on after a check without an else.
[[noreturn]] void fail(std::string_view source, const std::string& what) {
  throw GlyphDataError(std::string(source) + ": " + what);
}

// The reference points into the parsed object, so it is valid only while that object lives;
// parseGlyph keeps root alive until it returns.
const json& field(const json& object, const char* name, std::string_view source) {
  auto it = object.find(name);
  if (it == object.end()) fail(source, std::string("missing \"") + name + "\"");
  return *it;
}

// Glyphs are at most about 16 units across; a point far beyond is a broken file, and densifying a
// stroke to it would never end.
constexpr double kFarthestCoordinate = 100;

GlyphPoint readPoint(const json& value, std::string_view source, const std::string& where) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    fail(source, where + " is not a pair of numbers");
  const double x = value[0].get<double>(), y = value[1].get<double>();
  // Tested as doubles before narrowing to float, and written as a negated inside test so that a
  // value failing both comparisons, such as NaN, is refused too.
  if (!(std::abs(x) <= kFarthestCoordinate && std::abs(y) <= kFarthestCoordinate))
    fail(source, where + " lies outside -100 to 100 units");
  return {float(x), float(y)};
}

std::vector<GlyphPoint> readPoints(const json& value, std::string_view source, const std::string& where) {
  // An empty list is accepted here, so a glyph may have no dots or ticks; readStroke adds its own
  // minimum of two points.
  if (!value.is_array()) fail(source, where + " is not a list of points");
  std::vector<GlyphPoint> points;
  for (std::size_t i = 0; i < value.size(); ++i)
    points.push_back(readPoint(value[i], source, where + "[" + std::to_string(i) + "]"));
  return points;
}

GlyphStroke readStroke(const json& value, std::string_view source, const std::string& where) {
  if (!value.is_object()) fail(source, where + " is not an object");
  GlyphStroke stroke;
  stroke.points = readPoints(field(value, "points", source), source, where + ".points");
  if (stroke.points.size() < 2) fail(source, where + " has fewer than two points");
  // A missing key leaves the checkpoint unset, but a key present with null is an error, because
  // readPoint insists on an array.
  if (auto it = value.find("checkpoint"); it != value.end())
    stroke.checkpoint = readPoint(*it, source, where + ".checkpoint");
  return stroke;
}

GlyphKind readKind(const json& value, std::string_view source) {
  if (value == "letter") return GlyphKind::Letter;
  if (value == "number") return GlyphKind::Number;
  fail(source, "\"kind\" is neither \"letter\" nor \"number\"");
}

std::string readText(const json& object, const char* name, std::string_view source) {
  const json& value = field(object, name, source);
  if (!value.is_string() || value.get_ref<const std::string&>().empty())
    fail(source, std::string("\"") + name + "\" is not a non-empty text");
  return value.get<std::string>();
}

// Ties TTF_Quit to the scope. If TTF_Init fails the constructor throws and the destructor does not
// run; copying is barred because each copy would quit again.
struct FontLibrary {
  FontLibrary() {
    if (TTF_Init() != 0) throw GlyphDataError(std::string("font library: ") + TTF_GetError());
  }
  ~FontLibrary() { TTF_Quit(); }
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
};

struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// The straight-alpha RGBA pixels of a surface, cropped to the pixels with alpha above 0.
Image cropToInk(SDL_Surface* rgba, std::string_view source) {
  // Rows are pitch bytes apart, which can be more than w * 4. Alpha is the fourth byte because
  // RGBA32 fixes the order in memory whatever the byte order of the machine.
  auto alpha = [&](int x, int y) {
    return static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
  };
  // Starts as an inside-out box, so the first inked pixel sets all four edges; right still being
  // -1 afterwards means that no pixel had ink.
  int left = rgba->w, right = -1, top = rgba->h, bottom = -1;
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alpha(x, y) > 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) fail(source, "the font draws nothing for the glyph");
  // Both edges are inclusive, hence the + 1: ink in columns 3 to 10 gives a width of 8.
  Image image(right - left + 1, bottom - top + 1, 4);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto* from =
          static_cast<const std::uint8_t*>(rgba->pixels) + (y + top) * rgba->pitch + (x + left) * 4;
      std::copy(from, from + 4, image.at(x, y));
    }
  return image;
}

}  // namespace

Glyph parseGlyph(std::string_view text, std::string_view source) {
  // With exceptions off, bad text yields a discarded value, so the caller sees a GlyphDataError
  // instead of the JSON library's own exception.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) fail(source, "not valid JSON");
  if (!root.is_object()) fail(source, "not a JSON object");
  Glyph glyph;
  glyph.kind = readKind(field(root, "kind", source), source);
  const json& level = field(root, "level", source);
  if (!level.is_number_integer() || level.get<int>() < 1)
    fail(source, "\"level\" is not a positive whole number");
  glyph.level = level.get<int>();
  glyph.text = readText(root, "text", source);
  glyph.render = readText(root, "render", source);
  const json& strokes = field(root, "strokes", source);
  if (!strokes.is_array() || strokes.empty()) fail(source, "\"strokes\" is not a non-empty list");
  for (std::size_t i = 0; i < strokes.size(); ++i)
    glyph.strokes.push_back(readStroke(strokes[i], source, "strokes[" + std::to_string(i) + "]"));
  glyph.dots = readPoints(field(root, "dots", source), source, "dots");
  glyph.ticks = readPoints(field(root, "ticks", source), source, "ticks");
  return glyph;
}

Glyph loadGlyph(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) fail(file.string(), "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parseGlyph(text.str(), file.string());
}

std::filesystem::path glyphFile(const std::filesystem::path& folder, GlyphKind kind, int level) {
  char name[32];
  std::snprintf(name, sizeof name, "%s_%02d.json", kind == GlyphKind::Letter ? "letter" : "number", level);
  return folder / name;
}

// Needs a maxSegment above zero to end. Two points 1 unit apart with 0.4 become five, at 0, 0.25,
// 0.5, 0.75 and 1: halves of 0.5 are still too long, quarters pass. Fewer than two points come
// back unchanged.
std::vector<GlyphPoint> densify(std::vector<GlyphPoint> points, float maxSegment) {
  for (std::size_t i = 0; i + 1 < points.size();) {
    const GlyphPoint a = points[i], b = points[i + 1];
    if (std::hypot(b.x - a.x, b.y - a.y) > maxSegment)
      points.insert(points.begin() + static_cast<std::ptrdiff_t>(i) + 1, {(a.x + b.x) / 2, (a.y + b.y) / 2});
    else
      ++i;
  }
  return points;
}

Image renderGlyphPicture(const Glyph& glyph, const std::filesystem::path& fontFile) {
  // Declared before the font so that it is destroyed after it: the font must be closed before
  // TTF_Quit runs.
  FontLibrary library;
  std::unique_ptr<TTF_Font, FontCloser> font(TTF_OpenFont(fontFile.c_str(), kGlyphPixelSize));
  if (!font) fail(fontFile.string(), std::string("cannot be opened: ") + TTF_GetError());
  const std::string source =
      std::string(glyph.kind == GlyphKind::Letter ? "letter " : "number ") + std::to_string(glyph.level);
  SurfacePtr drawn(TTF_RenderUTF8_Blended(font.get(), glyph.render.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!drawn) fail(source, std::string("cannot be drawn: ") + TTF_GetError());
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) fail(source, std::string("cannot be converted: ") + SDL_GetError());
  return cropToInk(rgba.get(), source);
}

// The y axis flips. In a 100 by 60 picture, (70, 10) becomes ((70 - 50) / 20, (30 - 10) / 20) =
// (1, 1). Dividing by 2.0f keeps the half pixel of an odd size.
GlyphPoint pictureToWorld(float px, float py, int width, int height) {
  return {(px - width / 2.0f) / kGlyphPixelsPerUnit, (height / 2.0f - py) / kGlyphPixelsPerUnit};
}

// The exact reverse of pictureToWorld: (1, 1) in a 100 by 60 picture gives (70, 10) again. Change
// both together.
GlyphPoint worldToPicture(GlyphPoint world, int width, int height) {
  return {world.x * kGlyphPixelsPerUnit + width / 2.0f, height / 2.0f - world.y * kGlyphPixelsPerUnit};
}

}  // namespace lawh
