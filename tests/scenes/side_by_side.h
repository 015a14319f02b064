#pragma once

// Two runs of the app fed the same input, frame by frame: one renderer keeps the bands whose drawing
// did not change, the other draws every band. Every frame of the two is compared, pixel for pixel, and
// the first pixel that differs is kept to say where.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/headless_runner.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "platform/resource_loaders.h"
#include "platform/sdl_renderer.h"
#include "scenes/all_scenes.h"
#include "shell/settings_keys.h"

namespace lawh::testing {

inline std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The first pixel (x, y from the top-left) where the frames differ; nothing when they are the same.
inline std::optional<std::pair<int, int>> firstDifference(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h) return std::pair{0, 0};
  for (int y = 0; y < a.h; ++y) {
    const auto* ra = static_cast<const std::uint32_t*>(a.pixels) + std::ptrdiff_t(y) * (a.pitch / 4);
    const auto* rb = static_cast<const std::uint32_t*>(b.pixels) + std::ptrdiff_t(y) * (b.pitch / 4);
    for (int x = 0; x < a.w; ++x)
      if ((ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF)) return std::pair{x, y};  // the top byte is undefined
  }
  return std::nullopt;
}

class SideBySide {
 public:
  explicit SideBySide(HeadlessOptions options) {
    for (Side& side : sides_) {
      side.run = std::make_unique<HeadlessRunner>(options);
      Engine& engine = side.run->engine();
      registerPlatformLoaders(engine);
      registerAllScenes(engine);
      auto renderer = SdlRenderer::headless();
      side.renderer = renderer.get();
      engine.setRenderer(std::move(renderer));
      engine.settings().setInt(keys::kSplashLogin, 1);  // a parent has left the welcome screen before
    }
    sides_[1].renderer->keepUnchangedBands(false);
  }

  Engine& engine() { return keeping().engine(); }  // what both show; read it from the keeping side
  HeadlessRunner& keeping() { return *sides_[0].run; }
  template <class Action>
  void onBoth(Action action) {
    for (Side& side : sides_) action(*side.run);
  }

  void start(const std::string& scene) {
    onBoth([&](HeadlessRunner& r) { r.start(scene); });
    compare();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      onBoth([&](HeadlessRunner& r) {
        r.step();
        if (afterEachStep_) afterEachStep_(r);
      });
      compare();
    }
  }
  // Called after every frame of either side, before the other side's frame (to clear away what the
  // first side wrote outside its data folder, say).
  void afterEachStep(std::function<void(HeadlessRunner&)> action) { afterEachStep_ = std::move(action); }
  void stepSeconds(float seconds) { step(int(seconds / HeadlessRunner::kStep + 0.5f)); }
  void tap(Vec2 screen) {
    onBoth([&](HeadlessRunner& r) { r.touchDown(screen); });
    step();
    onBoth([&](HeadlessRunner& r) { r.touchUp(screen); });
    step();
  }
  // A tap on the middle of the object called `name`, active or not (none: a failure).
  void tapOn(const std::string& name) {
    Object* o = engine().find(name, true);
    if (!o) {
      ADD_FAILURE() << "no " << name;
      return;
    }
    tap(screenRect(*o).center());
  }
  void drag(const std::vector<Vec2>& path) {
    onBoth([&](HeadlessRunner& r) { r.touchDown(path.front()); });
    step();
    for (Vec2 p : path) {
      onBoth([&](HeadlessRunner& r) { r.touchMove(p); });
      step();
    }
    onBoth([&](HeadlessRunner& r) { r.touchUp(path.back()); });
    step();
  }
  // Keyboard text, as the focused input field receives it.
  void type(const std::string& text) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = text;
    onBoth([&](HeadlessRunner& r) { r.engine().input().pushEvent(e); });
    step();
  }
  bool shown(const std::string& name) {
    Object* o = engine().find(name, true);
    return o && o->activeInHierarchy();
  }

  // The files under `folder` of the keeping side's data folder, each the same on the other side.
  std::vector<std::string> sameFilesUnder(const std::filesystem::path& folder) {
    std::vector<std::string> same;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(sides_[0].run->dataFolder() / folder, ec)) {
      if (!entry.is_regular_file()) continue;
      const auto relative = std::filesystem::relative(entry.path(), sides_[0].run->dataFolder());
      if (readAll(entry.path()) == readAll(sides_[1].run->dataFolder() / relative))
        same.push_back(relative.string());
      else
        ADD_FAILURE() << relative << " differs";
    }
    return same;
  }

  const std::vector<std::int64_t>& differing() const { return differing_; }
  // How many frames differ and where the first did, as "N of M frames differ, the first at frame F
  // (scene, pixel (x, y))".
  std::string differences() const {
    if (differing_.empty()) return "no frame differs";
    return std::to_string(differing_.size()) + " of " + std::to_string(compared_) +
           " frames differ, the first at frame " + std::to_string(differing_.front()) + " (" + firstPixel_ +
           ")";
  }
  std::int64_t keptBands() const { return sides_[0].renderer->keptBands(); }

 private:
  struct Side {
    std::unique_ptr<HeadlessRunner> run;
    SdlRenderer* renderer = nullptr;
  };
  void compare() {
    ++compared_;
    const SDL_Surface *a = sides_[0].renderer->surface(), *b = sides_[1].renderer->surface();
    std::optional<std::pair<int, int>> at = a && b ? firstDifference(*a, *b) : std::pair{0, 0};
    if (!at) return;
    differing_.push_back(keeping().engine().time().frameCount);
    if (firstPixel_.empty())
      firstPixel_ = keeping().engine().activeSceneName() + ", pixel (" + std::to_string(at->first) + ", " +
                    std::to_string(at->second) + ")";
  }

  Side sides_[2];
  std::function<void(HeadlessRunner&)> afterEachStep_;
  std::int64_t compared_ = 0;
  std::vector<std::int64_t> differing_;
  std::string firstPixel_;
};

// Both sides showed the same frames, and the keeping side really kept bands (else nothing was tried).
inline void expectTheSameFrames(const SideBySide& s) {
  EXPECT_TRUE(s.differing().empty()) << s.differences();
  EXPECT_GT(s.keptBands(), 0);
}

inline HeadlessOptions screen(int width, int height) {
  HeadlessOptions o;
  o.width = width;
  o.height = height;
  return o;
}

}  // namespace lawh::testing
