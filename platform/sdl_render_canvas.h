#pragma once

// What drawing one frame needs, shared by the scene, UI and GUI passes of the renderer: the target
// pixels, the caches, scratch buffers and the two primitives everything is made of (a picture on four
// corners, a triangle mesh). Target pixels: origin top-left, y down.

#include <array>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/render/text_mesh.h"
#include "platform/sdl_render_cache.h"
#include "platform/sdl_render_geometry.h"
#include "platform/sdl_render_raster.h"

namespace lawh {

class Texture;
struct Sprite;
struct Material;

namespace raster {

// Texture coordinates of a picture's top-left (u0, v0) and bottom-right (u1, v1) corners, pixmap space.
struct UvBox {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

Color8 toColor8(Color c);
Color times(Color a, Color b);
// The sprite's rectangle of its texture.
UvBox spriteUv(const Sprite& sprite);
// `box` moved and scaled by the material's texture offset and scale (which count from the bottom-left).
UvBox materialUv(UvBox box, const Material& material);
Wrap wrapOf(const Texture& texture);
// How the lines of a text block line up with each other for an anchor.
TextAlign alignOf(TextAnchor anchor);
// Where an anchor sits on a box, as fractions of its width from the left and of its height from the top.
Vec2 anchorFraction(TextAnchor anchor);

struct FrameCanvas {
  Target target;
  TextureCache& textures;
  TextCache& texts;
  Mesh mesh;                        // scratch, reused by every strip
  std::vector<StripPoint> points;   // scratch

  // The picture between `uv` placed on its corners: top-left, top-right, bottom-right, bottom-left.
  // Upright pictures (the common case) take the rectangle path; others become two triangles.
  void quad(const Pixmap& pixmap, Wrap wrap, const std::array<Vec2, 4>& corners, UvBox uv, Color8 color);
  void rect(const Pixmap& pixmap, Wrap wrap, const RectF& r, UvBox uv, Color8 color);
  void triangles(const Pixmap& pixmap, Wrap wrap, const Mesh& m);
};

}  // namespace raster
}  // namespace lawh
