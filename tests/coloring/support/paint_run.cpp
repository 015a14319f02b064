/*
 * Boots the "Paint" scene in a headless run for a test and hands out its painter, its screenshot
 * component and its canvas pixels. The constructor sets up the engine, starts the scene, swaps the
 * canvas if asked and steps one frame; the other methods look objects up in that run.
 */
#include "coloring/support/paint_run.h"

#include <memory>

#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/settings_store.h"
#include "platform/resource_loaders.h"
#include "platform/sdl_renderer.h"
#include "scenes/menu_scenes.h"
#include "shell/settings_keys.h"

namespace lawh::testing {

PaintRun::PaintRun(int picture, bool halfScreenCanvas) {
  run.engine().setRenderer(SdlRenderer::headless());
  registerPlatformLoaders(run.engine());
  registerMenuScenes(run.engine());
  run.engine().settings().setInt(keys::kPaintSelected, picture);
  run.start("Paint");  // the painter exists; it starts in the next frame
  // The swap sits between start() and step() so that the painter already has this canvas when it
  // starts.
  if (halfScreenCanvas) {
    // Transparent black until the painter clears it.
    painter().baseTex = std::make_shared<Texture>(Image(960, 540, 4));
  }
  run.step();
}

Painter& PaintRun::painter() {
  return *run.find("Painter")->get<Painter>();
}

ScreenShot& PaintRun::shot() {
  return *run.find("Painter")->get<ScreenShot>();
}

const std::uint8_t* PaintRun::pixel(int x, int y) {
  const Texture& t = *painter().baseTex;
  // Image rows count from the top, so y = 0 on the 540-row canvas reads row 539.
  return t.image().at(x, t.height() - 1 - y);
}

bool PaintRun::isWhite(int x, int y) {
  const std::uint8_t* p = pixel(x, y);
  return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

Vec2 PaintRun::screenOf(Vec2 gui) {
  // GUI y grows downwards: on a 1080-pixel screen, GUI y 100 becomes 980.
  return {gui.x, float(run.engine().screenHeight()) - gui.y};
}

void PaintRun::tapGui(Rect r) {
  run.tap(screenOf(r.center()));
}

}  // namespace lawh::testing
