/*
 * Draws the engine's frame into an SDL surface in two halves. render() fits the surface to the
 * engine's screen, passes the cameras' views and the UI to the canvas and opens the GUI's frame;
 * present() adds the GUI's draws, flushes the canvas, hands the redrawn rows to the window when
 * there is one and ends the frame for both caches. The state sits in Impl, whose canvas points
 * straight at the surface's pixels and shares its workers with readPixels(). render() has to run
 * before present(), since it makes the surface.
 */
#include "platform/sdl_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/render/gui.h"
#include "platform/font_renderer.h"
#include "platform/sdl_render_scene.h"
#include "platform/sdl_render_ui.h"
#include "platform/sdl_window.h"
#include "platform/worker_pool.h"

namespace lawh {

struct SdlRenderer::Impl {
  explicit Impl(int threads) : workers(threads > 0 ? threads : WorkerPool::defaultThreads()) {
    canvas.workers = &workers;
  }
  std::shared_ptr<SdlWindow> window;
  WorkerPool workers;
  SDL_Surface* surface = nullptr;
  // The order of declaration matters from here on: texts is built from fonts, and canvas from
  // textures and texts, so each must come after what it refers to.
  FontRenderer fonts;
  raster::TextureCache textures;
  raster::TextCache texts{fonts};
  raster::FrameCanvas canvas{textures, texts};
  Gui* gui = nullptr;          // the engine's, for the frame being drawn
  std::vector<RowRange> rows;  // scratch of drawnRows()

  ~Impl() { SDL_FreeSurface(surface); }

  // Sizes below 1 are raised to 1, so a 0 x 0 screen still gets a 1 x 1 surface. The canvas target
  // holds a raw pointer into the surface and is set again with every new one; when SDL cannot make
  // the surface the target becomes empty and render() and present() return early.
  void fitSurface(int width, int height) {
    width = std::max(width, 1), height = std::max(height, 1);
    if (surface && surface->w == width && surface->h == height) return;
    SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    canvas.target = surface ? raster::Target{static_cast<std::uint32_t*>(surface->pixels), surface->w,
                                             surface->h, surface->pitch / 4}
                            : raster::Target{};
  }

  // The rows the last flush drew, neighbouring bands joined; the window copies only those.
  const std::vector<RowRange>& drawnRows() {
    // With bands 0, 1 and 3 drawn, the result is two ranges: bands 0 to 1 as one, band 3 alone.
    // The last range may reach past the frame's bottom; presentChanged() cuts it.
    rows.clear();
    for (int band = 0; band < canvas.bands(); ++band) {
      if (!canvas.drewBand(band)) continue;
      const int top = band * raster::FrameCanvas::kBandRows;
      if (!rows.empty() && rows.back().bottom == top)
        rows.back().bottom += raster::FrameCanvas::kBandRows;
      else
        rows.push_back({top, top + raster::FrameCanvas::kBandRows});
    }
    return rows;
  }

  // The engine's GUI; this renderer provides it when the engine has none yet.
  Gui& guiOf(Engine& engine) {
    if (Gui* g = engine.service<Gui>()) return *g;
    return engine.provide(std::make_shared<Gui>(engine));
  }
};

std::unique_ptr<SdlRenderer> SdlRenderer::headless(int threads) {
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(nullptr, threads));
}

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(std::shared_ptr<SdlWindow> window, int threads) {
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(window), threads));
}

SdlRenderer::SdlRenderer(std::shared_ptr<SdlWindow> window, int threads)
    : impl_(std::make_unique<Impl>(threads)) {
  impl_->window = std::move(window);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::render(Engine& engine) {
  Impl& m = *impl_;
  m.fitSurface(engine.screenWidth(), engine.screenHeight());
  if (!m.surface) return;
  const std::vector<Camera*>& cameras = engine.physics().cameras();  // lowest depth first
  if (cameras.empty()) m.canvas.fill(Color::black());
  const std::vector<raster::SceneItem> items = raster::collectSceneItems(engine);
  for (Camera* camera : cameras) {
    if (camera->clearBackground) raster::clearView(m.canvas, *camera);
    raster::drawScene(m.canvas, *camera, items);
  }
  raster::drawUi(m.canvas, engine);
  m.gui = &m.guiOf(engine);
  m.gui->beginFrame();
}

void SdlRenderer::present() {
  Impl& m = *impl_;
  if (!m.surface) return;
  // The GUI's draws must join the canvas before flush(), and drawnRows() is asked after it, as it
  // reports what that flush drew.
  if (m.gui) raster::drawGui(m.canvas, m.gui->takeDraws());
  m.canvas.flush();
  if (m.window) m.window->presentChanged(m.surface, m.drawnRows());
  m.textures.endFrame();
  m.texts.endFrame();
}

int SdlRenderer::width() const {
  return impl_->surface ? impl_->surface->w : 0;
}
int SdlRenderer::height() const {
  return impl_->surface ? impl_->surface->h : 0;
}
SDL_Surface* SdlRenderer::surface() const {
  return impl_->surface;
}
void SdlRenderer::keepUnchangedBands(bool keep) {
  impl_->canvas.keepUnchangedBands = keep;
}
std::int64_t SdlRenderer::keptBands() const {
  return impl_->canvas.keptBands();
}
FontRenderer& SdlRenderer::fonts() {
  return impl_->fonts;
}

// The rectangle is first cut to the frame. In a frame 720 rows high, y = 10 and height = 20 give
// y1 = 30, so the picture's row 0 comes from surface row 690 and its row 19 from row 709.
Image SdlRenderer::readPixels(PixelRect source) const {
  const raster::Target& t = impl_->canvas.target;
  const int x0 = std::max(source.x, 0), x1 = std::min(source.x + source.width, t.width);
  const int y0 = std::max(source.y, 0), y1 = std::min(source.y + source.height, t.height);
  if (!t.pixels || x0 >= x1 || y0 >= y1) return {};
  Image out(x1 - x0, y1 - y0, 3);
  // A large read (the saved picture at 4K) is split into bands of rows over the workers.
  constexpr int kRowsPerJob = 64;
  // The division rounds up so a partial band gets its own job: 130 rows make 3 jobs, the last with
  // rows 128 and 129. Jobs write separate rows of the picture, so they need no lock.
  impl_->workers.forEach((out.height + kRowsPerJob - 1) / kRowsPerJob, [&](int job) {
    const int end = std::min(out.height, (job + 1) * kRowsPerJob);
    for (int row = job * kRowsPerJob; row < end; ++row) {
      // Screen rows count up from the bottom; the picture's rows run down from its top.
      const std::uint32_t* src = t.row(t.height - y1 + row) + x0;
      std::uint8_t* dst = out.at(0, row);
      for (int x = 0; x < out.width; ++x, dst += 3) {
        dst[0] = std::uint8_t(src[x] >> 16), dst[1] = std::uint8_t(src[x] >> 8),
        dst[2] = std::uint8_t(src[x]);
      }
    }
  });
  return out;
}

}  // namespace lawh
