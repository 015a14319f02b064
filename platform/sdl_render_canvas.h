#pragma once

// What drawing one frame needs, shared by the scene, UI and GUI passes of the renderer: the target
// pixels, the caches, scratch buffers and the two primitives everything is made of (a picture on four
// corners, a triangle mesh). Target pixels: origin top-left, y down.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/render/text_mesh.h"
#include "engine/ui.h"
#include "platform/sdl_render_cache.h"
#include "platform/sdl_render_geometry.h"
#include "platform/sdl_render_raster.h"

namespace lawh {

class Texture;
class WorkerPool;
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

// Drawing is recorded during the frame and done by flush(), one band of rows at a time: a band stays in
// the processor's cache while everything over it is drawn. (Drawn straight into a frame far larger than
// the caches, a thin line spent most of its time waiting for the memory of each row it touched.)
// Bands share no pixels, so the workers draw them side by side; each band gets every command over it in
// the recorded order, so the frame is the same on any number of threads.
//
// A band whose commands since the frame's last fill are the same as in the frame before (the same
// shapes, colours, clips and blends, the same pictures with the same stamps) keeps its pixels: a still
// screen costs only the comparison. A band without a fill over it, or with a picture of unknown stamp,
// is always drawn, and so is every band after the target changes.
class FrameCanvas {
 public:
  static constexpr int kBandRows = 32;

  FrameCanvas(TextureCache& textureCache, TextCache& textCache) : textures(textureCache), texts(textCache) {}

  Target target;
  WorkerPool* workers = nullptr;  // null: flush() draws every band on the calling thread
  TextureCache& textures;
  TextCache& texts;
  Mesh mesh;                       // scratch for building one shape, reused
  std::vector<StripPoint> points;  // scratch

  // The whole frame to an opaque colour.
  void fill(Color color);
  // The picture between `uv` placed on its corners: top-left, top-right, bottom-right, bottom-left.
  // Upright pictures (the common case) take the rectangle path; others become two triangles.
  void quad(const Pixmap& pixmap, Wrap wrap, const std::array<Vec2, 4>& corners, UvBox uv, Color8 color);
  void rect(const Pixmap& pixmap, Wrap wrap, const RectF& r, UvBox uv, Color8 color);
  void triangles(const Pixmap& pixmap, Wrap wrap, const Mesh& m);
  // Until cleared, rect(), quad() and triangles() draw only inside `clip` (target pixels).
  void setClip(std::optional<RectF> clip) { clip_ = clip; }
  // Until cleared, rect(), quad() and triangles() draw their shapes moved by `turn` (target pixels;
  // the clip stays where it is).
  void setTurn(std::optional<ScreenTurn> turn) { turn_ = turn; }
  // Until set back, rect(), quad() and triangles() add their colour to the frame (see
  // sdl_render_additive.h) instead of laying it over.
  void setAdditive(bool additive) { additive_ = additive; }
  // Draws what was recorded, in the order it was, and forgets it. The pixmaps must still be alive.
  void flush();
  // On (the default): bands drawn as in the last frame keep their pixels. Off: every band is drawn.
  bool keepUnchangedBands = true;
  // Bands kept as they were, since the canvas was made.
  std::int64_t keptBands() const { return keptBands_; }
  // Whether the last flush() drew band `index` (rows from index * kBandRows), or kept it.
  bool drewBand(int index) const { return drawnBands_[std::size_t(index)] != 0; }
  int bands() const { return int(drawnBands_.size()); }

 private:
  struct Command {
    enum class Kind { Fill, Rect, Triangles };
    Kind kind = Kind::Fill;
    const Pixmap* pixmap = nullptr;
    Wrap wrap = Wrap::Clamp;
    TexturedRect rect;                               // Rect; Fill: its colour
    std::uint32_t firstIndex = 0, indexCount = 0;    // Triangles, into recorded_
    std::uint32_t firstVertex = 0, vertexCount = 0;  // the vertices they take
    float top = 0, bottom = 0;                       // the rows it may touch
    bool additive = false;                           // Triangles: added, not laid over
  };
  void record(Command::Kind kind, const Pixmap* pixmap, Wrap wrap, float top, float bottom);
  void drawBand(const Command& c, const Target& band) const;
  // What a command draws, as one number (0: not known; the band is drawn).
  std::uint64_t signatureOf(const Command& c) const;
  // The signature of every band, into signing_, from the commands since `first`.
  void signBands(std::size_t first);
  void drawBandAt(int index, std::size_t first) const;

  std::vector<Command> commands_;
  std::vector<std::uint64_t> signatures_;      // of commands_, filled by flush()
  std::vector<std::uint64_t> bandSignatures_;  // of each band as last drawn into drawnTarget_
  std::vector<std::uint64_t> signing_;         // of each band in this frame
  std::vector<int> bandsToDraw_;
  std::vector<char> drawnBands_;  // by the last flush
  Target drawnTarget_;
  std::int64_t keptBands_ = 0;
  Mesh recorded_;
  std::optional<RectF> clip_;
  Mesh clippedMesh_;
  std::optional<ScreenTurn> turn_;
  Mesh turnedMesh_;
  bool additive_ = false;
};

}  // namespace raster
}  // namespace lawh
