// glyph_preview GLYPH_FOLDER OUT_FOLDER [FONT_FILE]
//
// Draws one PNG per glyph file so that a designer can see at a glance whether the strokes fit the
// font's glyph: the glyph in light grey, each stroke's dense points with arrows in drawing order,
// the accepted band, where a finger may touch (the touch colliders: kFingerRadius around every dense
// point; before a checkpoint blue, after it orange), the glyph's ink that no band covers (red: a
// stroke leaves its letter there), the numbered ticks (teal), the dots with their marker numbers
// (magenta) and the checkpoints (red). The picture is drawn at twice the glyph picture's resolution.
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tracing/glyph_data.h"

namespace {

using lawh::GlyphPoint;

struct Colour {
  std::uint8_t r, g, b;
};

constexpr Colour kGlyphGrey{205, 205, 205};
constexpr Colour kBeforeColliders{90, 140, 235};
constexpr Colour kAfterColliders{245, 150, 40};
constexpr Colour kUncoveredInk{235, 60, 60};
// Low enough for the grey glyph to stay visible through the tint.
constexpr float kBandAlpha = 0.28f;
constexpr Colour kTickColour{0, 140, 140};
constexpr Colour kDotColour{215, 0, 200};
constexpr Colour kCheckpointColour{225, 20, 20};
// Strokes take these in turn by index modulo the array size, so a fourth stroke is drawn in the
// first colour again.
constexpr std::array<Colour, 3> kStrokeColours{{{20, 40, 200}, {0, 140, 40}, {150, 60, 0}}};

constexpr float kZoom = 2.0f;    // preview pixels per glyph picture pixel
// The margin leaves room for bands and markers that reach past the picture's edge.
constexpr float kMargin = 1.5f;  // world units around the picture

// A 3x5 pixel font for the labels.
const char* letterShape(char c) {
  // Fifteen cells, read row by row from the top with three to a row; '1' is ink. So '7' is 111,
  // 001, 001, 001, 001. A character without a shape gives a blank cell that still takes up its
  // width.
  switch (c) {
    case '0':
      return "111101101101111";
    case '1':
      return "010110010010111";
    case '2':
      return "111001111100111";
    case '3':
      return "111001111001111";
    case '4':
      return "101101111001001";
    case '5':
      return "111100111001111";
    case '6':
      return "111100111101111";
    case '7':
      return "111001001001001";
    case '8':
      return "111101111101111";
    case '9':
      return "111101111001111";
    case 'C':
      return "111100100100111";
    case 'L':
      return "100100100100111";
    case 'N':
      return "110101101101101";
    default:
      return "000000000000000";
  }
}

// An RGB picture of one byte per channel, stored row by row from the top and starting out white.
// Each shape is mixed into what is already there, so the order of the drawing calls decides what
// lies on top.
class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width), height_(height), rgb_(std::size_t(width) * height * 3, 255) {}

  // Pixels off the canvas are dropped, so callers may draw shapes across its edge. Each channel
  // moves towards the colour by the alpha: 255 blended with 205 at 0.5 becomes 230. An alpha above
  // 1 is cut to 1, which keeps the result within a byte.
  void blend(int x, int y, Colour c, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
    alpha = std::min(alpha, 1.0f);
    std::uint8_t* p = &rgb_[(std::size_t(y) * width_ + x) * 3];
    const std::uint8_t src[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::lround(p[k] + (src[k] - p[k]) * alpha));
  }

  // Anti-aliased shapes: each pixel takes the colour by how much of it the shape covers.
  void disc(float cx, float cy, float radius, Colour c, float alpha = 1) {
    forBox(cx - radius, cy - radius, cx + radius, cy + radius, [&](int x, int y, float px, float py) {
      blend(x, y, c, alpha * coverage(radius - std::hypot(px - cx, py - cy)));
    });
  }
  // The radius runs to the middle of the ring's width, so half the width lies outside it and the
  // box has to be widened by that much.
  void ring(float cx, float cy, float radius, float width, Colour c, float alpha = 1) {
    const float outer = radius + width / 2;
    forBox(cx - outer, cy - outer, cx + outer, cy + outer, [&](int x, int y, float px, float py) {
      blend(x, y, c, alpha * coverage(width / 2 - std::fabs(std::hypot(px - cx, py - cy) - radius)));
    });
  }
  // Coverage comes from the distance to the nearest point of the segment, which gives the line
  // round ends reaching half its width past both end points.
  void line(float ax, float ay, float bx, float by, float width, Colour c, float alpha = 1) {
    const float h = width / 2;
    forBox(std::min(ax, bx) - h, std::min(ay, by) - h, std::max(ax, bx) + h, std::max(ay, by) + h,
           [&](int x, int y, float px, float py) {
             blend(x, y, c, alpha * coverage(h - segmentDistance(px, py, ax, ay, bx, by)));
           });
  }
  // The position is the top left corner of the first character. Each font cell becomes a square of
  // scale by scale pixels.
  void text(float x, float y, const std::string& s, int scale, Colour c) {
    for (char ch : s) {
      const char* shape = letterShape(ch);
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (shape[row * 3 + col] == '1')
            for (int dy = 0; dy < scale; ++dy)
              for (int dx = 0; dx < scale; ++dx)
                blend(int(x) + col * scale + dx, int(y) + row * scale + dy, c, 1);
      // Three columns of the character and one empty column as a gap.
      x += 4 * scale;
    }
  }

  // The rows are packed without padding, so the stride handed to libpng is three bytes per pixel
  // of width. Returns false when the file could not be written.
  bool savePng(const std::filesystem::path& file) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, file.c_str(), 0, rgb_.data(), width_ * 3, nullptr) != 0;
  }

 private:
  // The distance is positive inside a shape. A pixel centre exactly on the edge is half covered;
  // from half a pixel inside it is fully covered, and from half a pixel outside not at all.
  static float coverage(float signedDistance) { return std::clamp(signedDistance + 0.5f, 0.0f, 1.0f); }
  // Projects the point onto the line through a and b and clamps the result to the segment. A
  // segment of no length uses t = 0, which avoids dividing by zero and measures the distance to a.
  static float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    const float t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
  }
  // Calls f with the index and the centre of each pixel in the box. The box is widened by a pixel
  // so that soft edges are not cut off, and clipped to the canvas so that large shapes cost
  // nothing outside it.
  template <typename F>
  void forBox(float x0, float y0, float x1, float y1, F&& f) {
    for (int y = std::max(0, int(std::floor(y0)) - 1); y <= std::min(height_ - 1, int(std::ceil(y1)) + 1);
         ++y)
      for (int x = std::max(0, int(std::floor(x0)) - 1); x <= std::min(width_ - 1, int(std::ceil(x1)) + 1);
           ++x)
        f(x, y, x + 0.5f, y + 0.5f);
  }

  int width_, height_;
  std::vector<std::uint8_t> rgb_;
};

// Preview pixels of world positions.
struct View {
  // The canvas pixel of the world origin, and the preview pixels per world unit. World y grows
  // upwards while rows grow downwards, hence the minus sign in y().
  float originX, originY, scale;
  float x(GlyphPoint p) const { return originX + p.x * scale; }
  float y(GlyphPoint p) const { return originY - p.y * scale; }
};

// The nearest-point rule: the first of equally near points wins.
std::size_t nearestIndex(const std::vector<GlyphPoint>& points, GlyphPoint to) {
  // The strict comparison below keeps the earlier of two equally near points. An empty list also
  // gives 0, so the result may be used as an index only when there are points.
  std::size_t best = 0;
  for (std::size_t i = 1; i < points.size(); ++i)
    if (std::hypot(points[i].x - to.x, points[i].y - to.y) <
        std::hypot(points[best].x - to.x, points[best].y - to.y))
      best = i;
  return best;
}

// One disc of the accepted band, in world units, and the side of the checkpoint it belongs to.
struct BandDisc {
  GlyphPoint centre;
  bool after;
};

// Expects one dense point list per stroke, in the order of the glyph's strokes. The point nearest
// the checkpoint still counts as before it: if that is index 4, points 0 to 4 are before and 5
// onwards after. Without a checkpoint the limit is the list's size, so no point counts as after.
std::vector<BandDisc> bandOf(const lawh::Glyph& glyph, const std::vector<std::vector<GlyphPoint>>& dense) {
  std::vector<BandDisc> band;
  for (std::size_t s = 0; s < dense.size(); ++s) {
    const auto& checkpoint = glyph.strokes[s].checkpoint;
    const std::size_t lastBefore = checkpoint ? nearestIndex(dense[s], *checkpoint) : dense[s].size();
    for (std::size_t i = 0; i < dense[s].size(); ++i) band.push_back({dense[s][i], i > lastBefore});
  }
  return band;
}

// The band's pixels tinted once each (a union, not a pile of discs); ink outside it in red.
void drawBand(Canvas& canvas, const View& view, const lawh::Image& picture, const std::vector<BandDisc>& band,
              int width, int height) {
  // Comparing squared distances spares a square root for each pixel and disc.
  const float r2 = lawh::kFingerRadius * lawh::kFingerRadius;
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px) {
      // The inverse of View::x and View::y, taken at the pixel's centre.
      const GlyphPoint at{(px + 0.5f - view.originX) / view.scale, (view.originY - py - 0.5f) / view.scale};
      int side = -1;  // -1 none, 0 before, 1 after
      for (const BandDisc& d : band)
        if ((d.centre.x - at.x) * (d.centre.x - at.x) + (d.centre.y - at.y) * (d.centre.y - at.y) <= r2) {
          // After outranks before where discs of both sides overlap, so the search can stop at the
          // first after disc but has to go on past a before disc.
          side = d.after ? 1 : std::max(side, 0);
          if (side == 1) break;
        }
      if (side >= 0) {
        canvas.blend(px, py, side ? kAfterColliders : kBeforeColliders, kBandAlpha);
        continue;
      }
      // Back from the canvas to the picture's own pixels; the picture is centred on the world
      // origin. The loop also visits the margin and the label strip, so the indices are checked
      // before the picture is read.
      const int ix = int((px - (view.originX - picture.width * kZoom / 2)) / kZoom);
      const int iy = int((py - (view.originY - picture.height * kZoom / 2)) / kZoom);
      // Ink means an alpha above half, so the faint outer pixels of the glyph's soft edge are not
      // reported.
      if (ix >= 0 && iy >= 0 && ix < picture.width && iy < picture.height && picture.at(ix, iy)[3] > 127)
        canvas.blend(px, py, kUncoveredInk, 0.8f);
    }
}

// The tip is at (x, y), and two barbs run back from it by the size and sideways by 0.6 of it. A
// zero direction has no heading and would divide by zero below, so nothing is drawn.
void drawArrow(Canvas& canvas, float x, float y, float dx, float dy, float size, Colour c) {
  const float len = std::hypot(dx, dy);
  if (len == 0) return;
  dx /= len, dy /= len;
  const float backX = x - dx * size, backY = y - dy * size;
  canvas.line(x, y, backX - dy * size * 0.6f, backY + dx * size * 0.6f, 3, c);
  canvas.line(x, y, backX + dy * size * 0.6f, backY - dx * size * 0.6f, 3, c);
}

// Distances here are in preview pixels, which is why the arrow spacing of 1.5 world units is
// multiplied by the view's scale.
void drawStroke(Canvas& canvas, const View& view, const std::vector<GlyphPoint>& dense, Colour c) {
  float sinceArrow = 0;
  for (std::size_t i = 0; i + 1 < dense.size(); ++i) {
    const float ax = view.x(dense[i]), ay = view.y(dense[i]), bx = view.x(dense[i + 1]),
                by = view.y(dense[i + 1]);
    canvas.line(ax, ay, bx, by, 2.5f, c);
    sinceArrow += std::hypot(bx - ax, by - ay);
    // An arrow sits at the end of the segment that completes the distance, and the count then
    // starts afresh. The last segment gets none, which keeps the stroke's end clear.
    if (sinceArrow >= 1.5f * view.scale && i + 2 < dense.size()) {
      drawArrow(canvas, bx, by, bx - ax, by - ay, 0.35f * view.scale, c);
      sinceArrow = 0;
    }
  }
  // Drawn after the lines so that the points stay visible on them. A stroke of a single point has
  // no segments and shows up only here.
  for (const GlyphPoint& p : dense) canvas.disc(view.x(p), view.y(p), 2.2f, c);
}

void drawMarker(Canvas& canvas, const View& view, GlyphPoint p, const std::string& label, Colour c) {
  const float x = view.x(p), y = view.y(p), r = 0.4f * view.scale;
  canvas.disc(x, y, r, {255, 255, 255}, 0.85f);
  canvas.ring(x, y, r, 3, c);
  const int scale = 3;
  // Centres the label: n characters take 12n - 3 pixels, as the last one needs no gap. Two digits
  // are 21 wide and start 10.5 left of the centre; the height of 15 gives the 7.5 above it.
  canvas.text(x - (4 * scale * float(label.size()) - scale) / 2, y - 2.5f * scale, label, scale, c);
}

// Paints from back to front: glyph, name, band, strokes, checkpoints, then ticks and dots. Moving
// a step changes what it hides; the band, for one, would tint strokes drawn before it.
Canvas preview(const lawh::Glyph& glyph, const lawh::Image& picture) {
  const float scale = lawh::kGlyphPixelsPerUnit * kZoom;
  const float margin = kMargin * scale;
  const int canvasWidth = int(picture.width * kZoom + 2 * margin);
  // The extra 30 pixels are a strip at the top for the glyph's name. The origin and the glyph's
  // rows below are shifted by the same amount and must change with it.
  const int canvasHeight = int(picture.height * kZoom + 2 * margin + 30);
  Canvas canvas(canvasWidth, canvasHeight);
  const View view{margin + picture.width * kZoom / 2, 30 + margin + picture.height * kZoom / 2, scale};

  for (int py = 0; py < int(picture.height * kZoom); ++py)
    for (int px = 0; px < int(picture.width * kZoom); ++px) {
      // Only the picture's alpha is used. At a zoom of 2 each of its pixels fills a block of two
      // by two.
      const std::uint8_t alpha = picture.at(int(px / kZoom), int(py / kZoom))[3];
      canvas.blend(int(margin) + px, 30 + int(margin) + py, kGlyphGrey, alpha / 255.0f);
    }
  canvas.text(8, 8,
              std::string(glyph.kind == lawh::GlyphKind::Letter ? "L" : "N") + std::to_string(glyph.level), 3,
              {0, 0, 0});

  // Made once and shared by the band and the strokes, so both show the same points.
  std::vector<std::vector<GlyphPoint>> dense;
  for (const auto& stroke : glyph.strokes) dense.push_back(lawh::densify(stroke.points));
  drawBand(canvas, view, picture, bandOf(glyph, dense), canvasWidth, canvasHeight);
  for (std::size_t s = 0; s < dense.size(); ++s)
    drawStroke(canvas, view, dense[s], kStrokeColours[s % kStrokeColours.size()]);
  for (const auto& stroke : glyph.strokes)
    if (stroke.checkpoint) {
      const float x = view.x(*stroke.checkpoint), y = view.y(*stroke.checkpoint), r = 0.3f * scale;
      canvas.line(x - r, y - r, x + r, y + r, 4, kCheckpointColour);
      canvas.line(x - r, y + r, x + r, y - r, 4, kCheckpointColour);
      canvas.text(x + r + 4, y - 7, "C", 3, kCheckpointColour);
    }
  for (std::size_t t = 0; t < glyph.ticks.size(); ++t)
    drawMarker(canvas, view, glyph.ticks[t], std::to_string(t + 1), kTickColour);
  // Dot numbers carry on after the ticks: with three ticks the first dot is labelled 4, as in the
  // marker names of the tracing engine.
  for (std::size_t d = 0; d < glyph.dots.size(); ++d)
    drawMarker(canvas, view, glyph.dots[d], std::to_string(glyph.ticks.size() + d + 1), kDotColour);
  return canvas;
}

}  // namespace

// Exits with 2 on wrong usage, 1 when a glyph fails and 0 otherwise. The first failure ends the
// run, and previews written before it stay in the output folder.
int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s GLYPH_FOLDER OUT_FOLDER [FONT_FILE]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path in = argv[1], out = argv[2];
  const std::filesystem::path font = argc == 4 ? argv[3] : std::filesystem::path(lawh::kGlyphFontFile);
  try {
    std::filesystem::create_directories(out);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(in))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes each run handle the files in the same order.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      const lawh::Glyph glyph = lawh::loadGlyph(file);
      // The preview keeps the glyph file's name with the extension changed, and replaces an
      // earlier preview of that name.
      const auto target = out / file.filename().replace_extension(".png");
      if (!preview(glyph, lawh::renderGlyphPicture(glyph, font)).savePng(target)) {
        std::fprintf(stderr, "glyph_preview: cannot write %s\n", target.c_str());
        return 1;
      }
    }
    std::printf("glyph_preview: %zu previews in %s\n", files.size(), out.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "glyph_preview: %s\n", e.what());
    return 1;
  }
  return 0;
}
