#pragma once

// The renderer's pixel work: alpha-blended, textured, tinted triangles and rectangles drawn straight into
// the 32-bit XRGB pixels of an SDL_PIXELFORMAT_RGB888 surface.
//
// Why not SDL_RenderGeometry: on SDL's software renderer every triangle gets a temporary surface the size
// of its bounding box and is blended pixel by pixel through the generic blitter (about 50 ns a pixel on a
// diagonal line strip, so 200 strips took ~49 ms a frame at 1920x1080), and texture coordinates outside
// 0..1 are refused, so a line could not tile its texture. This scanline rasterizer draws the same strips
// in a few milliseconds: spans of four pixels at a time with SSE2 (one at a time elsewhere), in 16.16
// fixed point.
//
// Conventions: target pixels have the origin at the top-left, y down; a pixel is covered when its centre
// lies inside the shape (top-left rule), so triangles that share an edge never blend a pixel twice.
// Texture coordinates run 0..1 over the pixmap from its top-left texel; sampling is nearest-texel.
// Blending is source-over with premultiplied alpha; the frame's unused top byte is left undefined.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/image.h"

namespace lawh::raster {

// A texture as the rasterizer samples it: premultiplied texels 0xAARRGGBB, rows top to bottom, inside a
// border one texel wide that repeats the edge texels, so a sample that rounds a hair past an edge still
// reads the edge. Its stamp names what the texels show: fromImage() and updateFromImage() give a number
// no other content ever had, so a frame can tell a picture drawn again unchanged (0: unknown, never
// taken for unchanged). Write texels through those two only.
struct Pixmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> texels;  // (width + 2) x (height + 2), border included
  std::uint64_t stamp = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  int stride() const { return width + 2; }
  const std::uint32_t* origin() const { return texels.data() + stride() + 1; }
  std::uint32_t at(int x, int y) const { return origin()[std::ptrdiff_t(y) * stride() + x]; }
};

// From straight-alpha RGBA (or RGB). softEdge fades the alpha of the top and bottom rows to nothing, so
// a line drawn with the texture (rows run across the line) has smooth sides.
Pixmap fromImage(const Image& image, bool softEdge = false);
// Converts only `region` of `image` again into `pixmap`, made from it earlier (all of it when the sizes
// no longer match).
void updateFromImage(Pixmap& pixmap, const Image& image, ImageRegion region, bool softEdge = false);
// A single opaque white texel: untextured shapes are white tinted by their colour.
const Pixmap& whiteTexel();
// A white texture whose rows fade out towards the top and bottom (the look of an untextured line).
const Pixmap& softLine();
// A white disc that fades out towards its rim (the default particle).
const Pixmap& softDot();

// Straight-alpha colour, 0..255.
struct Color8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color8&) const = default;
};

struct Vertex {
  float x = 0, y = 0;  // target pixels
  float u = 0, v = 0;  // texture coordinates
  Color8 color;
};

enum class Wrap { Clamp, Repeat };

struct Target {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;                          // pixels from one row to the next
  int clipTop = 0, clipBottom = 1 << 30;  // only rows [clipTop, clipBottom) are drawn
  std::uint32_t* row(int y) const { return pixels + std::ptrdiff_t(y) * pitch; }
  int firstRow() const { return clipTop > 0 ? clipTop : 0; }
  int endRow() const { return clipBottom < height ? clipBottom : height; }
};

struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
};

// Every pixel of the target's drawn rows to an opaque colour.
void fill(const Target& target, Color8 color);

// Triangles of `vertices` taken three indices at a time.
void drawTriangles(const Target& target, const Pixmap& texture, Wrap wrap, std::span<const Vertex> vertices,
                   std::span<const std::uint32_t> indices);

// An axis-aligned rectangle showing the texture between `uv0` (at the rectangle's top-left) and `uv1`
// (bottom-right); uv0 > uv1 on an axis mirrors it.
struct TexturedRect {
  RectF rect;            // target pixels
  float u0 = 0, v0 = 0;  // at the top-left corner
  float u1 = 1, v1 = 1;  // at the bottom-right corner
  Color8 color;
};
void drawRect(const Target& target, const Pixmap& texture, Wrap wrap, const TexturedRect& r);

}  // namespace lawh::raster
