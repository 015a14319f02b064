#pragma once

// The renderer behind the engine (frame step 8), for the window and for headless runs alike: every frame
// is drawn in software into an SDL surface of the engine's screen size (SDL_PIXELFORMAT_RGB888: on a
// surface with alpha, blending would corrupt it), then shown in the window when there is one.
//
//   engine.setRenderer(SdlRenderer::headless());          // tests, --headless: no display needed
//   engine.setRenderer(SdlRenderer::forWindow(window));   // the app (see SdlWindow)
//
// A frame: the cameras in depth order (each clears to its background colour when it asks to), each
// drawing the scene's sprites, lines, trails, particles and text meshes on its culling layers in
// sorting order (ties in scene order), projected by the camera (orthographic or perspective); then the
// screen-space UI (images with sprite, colour and fill, raw images, texts) in the UI's draw order; then,
// in present(), what the components' onGui() asked of the immediate-mode GUI (see engine/render/gui.h),
// which this renderer provides to the engine as its Gui service.
//
// Drawing is recorded during the frame and done in present(), band by band of rows (see
// sdl_render_canvas.h), by our own rasterizer (sdl_render_raster.h): SDL provides the surface, the
// window and the copy to it (of the rows drawn anew only). Read the frame (readPixels,
// screen_capture.h) after present().
//
// Looks: sampling is nearest-texel; lines and trails get soft sides (their textures fade out across
// the width); texts are drawn by the font renderer once per line, font and size and tinted by colour;
// UI texts are laid out in lines as engine/controls/text.h says.
//
// Threads: the bands of a frame (and the rows of a read) are spread over a small worker pool; the
// pixels are the same on any number of threads. A still screen is not drawn again: bands whose drawing
// did not change since the last frame keep their pixels, and the frame is the same as one drawn whole.
//
// Ownership: the renderer owns its surface, its worker pool, its font renderer and its caches of converted
// textures and drawn texts (entries unused for a couple of seconds are dropped); it shares the window.

#include <cstdint>
#include <memory>

#include "engine/image.h"
#include "engine/render_backend.h"

struct SDL_Surface;

namespace lawh {

class Engine;
class FontRenderer;
class SdlWindow;

// A rectangle of screen pixels, origin at the bottom-left corner (as every screen point of the engine).
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

class SdlRenderer : public RenderBackend {
 public:
  // Draws into an offscreen surface only. `threads` draw the frame, the caller's included (0: one per
  // core, see WorkerPool::defaultThreads; 1: all on the caller).
  static std::unique_ptr<SdlRenderer> headless(int threads = 0);
  // Draws offscreen and copies every finished frame onto `window`.
  static std::unique_ptr<SdlRenderer> forWindow(std::shared_ptr<SdlWindow> window, int threads = 0);
  ~SdlRenderer() override;

  void render(Engine& engine) override;
  void present() override;

  int width() const;  // pixels of the frame; 0 before the first one
  int height() const;
  // 8-bit RGB pixels of `source` in the frame drawn last (rows top to bottom), cut to the frame; empty
  // when nothing of it lies on the frame. After present() it holds the GUI too.
  Image readPixels(PixelRect source) const;
  // The surface frames are drawn into; null before the first frame.
  SDL_Surface* surface() const;
  // On (the default): bands of rows drawn exactly as in the frame before keep their pixels (see
  // sdl_render_canvas.h). Off: every band of every frame is drawn (to compare with, or to time drawing).
  void keepUnchangedBands(bool keep);
  std::int64_t keptBands() const;  // since the renderer was made
  FontRenderer& fonts();

 private:
  struct Impl;
  SdlRenderer(std::shared_ptr<SdlWindow> window, int threads);
  std::unique_ptr<Impl> impl_;
};

}  // namespace lawh
