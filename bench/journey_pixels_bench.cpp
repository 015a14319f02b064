// Replays the recorded journey (scripts/journey.input) twice side by side, drawn on one thread and on
// the renderer's worker pool, and compares every frame pixel for pixel. Prints how many frames differ
// (0 when the threaded rasteriser is deterministic).
//
//   bench_journey_pixels [WxH] [threads]     (default 1920x1080, the renderer's default threads)

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "engine/headless_runner.h"
#include "engine/input_script.h"
#include "engine/settings_store.h"
#include "platform/resource_loaders.h"
#include "platform/sdl_renderer.h"
#include "scenes/all_scenes.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

constexpr int kRecordedWidth = 1280, kRecordedHeight = 720;

struct Replay {
  std::unique_ptr<HeadlessRunner> run;
  SdlRenderer* renderer = nullptr;
  InputReplay* script = nullptr;
};

Replay start(const std::vector<StampedEvent>& events, int width, int height, int threads) {
  HeadlessOptions o;
  o.width = width;
  o.height = height;
  Replay r;
  r.run = std::make_unique<HeadlessRunner>(o);
  Engine& engine = r.run->engine();
  registerPlatformLoaders(engine);
  registerAllScenes(engine);
  auto renderer = SdlRenderer::headless(threads);
  renderer->keepUnchangedBands(false);  // every band drawn, by the threads compared
  r.renderer = renderer.get();
  engine.setRenderer(std::move(renderer));
  auto script = std::make_unique<InputReplay>(events);
  r.script = script.get();
  engine.addInputSource(std::move(script));
  engine.settings().setInt(keys::kSplashLogin, 1);  // past the welcome screen, as the recording expects
  r.run->start("Splash");
  return r;
}

bool samePixels(const SdlRenderer& a, const SdlRenderer& b) {
  const SDL_Surface *sa = a.surface(), *sb = b.surface();
  if (!sa || !sb || sa->w != sb->w || sa->h != sb->h) return false;
  for (int y = 0; y < sa->h; ++y) {
    const auto* ra = static_cast<const std::uint32_t*>(sa->pixels) + std::ptrdiff_t(y) * (sa->pitch / 4);
    const auto* rb = static_cast<const std::uint32_t*>(sb->pixels) + std::ptrdiff_t(y) * (sb->pitch / 4);
    for (int x = 0; x < sa->w; ++x)
      if ((ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF)) return false;  // the top byte is undefined
  }
  return true;
}

int run(int argc, char** argv) {
  int width = 1920, height = 1080, threads = 0;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
    std::cerr << "usage: bench_journey_pixels [WxH] [threads]\n";
    return 2;
  }
  if (argc > 2) threads = std::atoi(argv[2]);
  std::string error;
  auto events = readInputScriptFile(std::string(LAWH_SOURCE_DIR) + "/scripts/journey.input", error);
  if (!events) {
    std::cerr << error << "\n";
    return 2;
  }
  scalePositions(*events, {float(width) / kRecordedWidth, float(height) / kRecordedHeight});
  Replay alone = start(*events, width, height, 1), pooled = start(*events, width, height, threads);
  long frames = 0, differing = 0;
  for (; !alone.script->finished(); ++frames) {
    if (!samePixels(*alone.renderer, *pooled.renderer)) {
      if (differing++ < 5) std::cout << "frame " << alone.run->engine().time().frameCount << " differs\n";
    }
    alone.run->step();
    pooled.run->step();
  }
  std::cout << width << "x" << height << ": " << frames << " frames compared, one thread against "
            << (threads ? std::to_string(threads) : std::string("the default")) << " threads: " << differing
            << " differ\n";
  return differing ? 1 : 0;
}

}  // namespace
}  // namespace lawh

int main(int argc, char** argv) {
  return lawh::run(argc, argv);
}
