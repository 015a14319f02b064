// The "MyLetters" gallery holding 200 traced levels (1306 x 1080 pictures, as a 1920 x 1080 screen saves
// them), on a 1920 x 1080 frame:
//   BM_ScrollingTwoHundredPictures: one frame while the strip of thumbnails slides 40 units a frame
//     from one end to the other and back (target: well under the 16.7 ms of a frame at 60 per second).
//   BM_OpeningWithTheThumbnailsKept: opening the gallery again, every thumbnail already in the cache.
//   BM_ReadingEveryThumbnail: opening it with an empty cache until the 200 thumbnails are in (read and
//     shrunk on the cache's thread; the frames meanwhile go on, this is how long the gallery fills).
//
//   bench_gallery --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "platform/png_io.h"
#include "platform/sdl_renderer.h"
#include "platform/thumbnail_cache.h"
#include "scenes/gallery_scenes.h"

namespace lawh {
namespace {

constexpr int kPictures = 200;
constexpr int kDistinctPictures = 8;  // encoded once each, saved over and over
constexpr float kUnitsPerFrame = 40;

// A chalk board with a stroke across it, different for every level.
Image tracing(int level) {
  Image picture(1306, 1080, 3);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      std::uint8_t* p = picture.at(x, y);
      const bool stroke = std::abs((x + level * 7) % 400 - y % 400) < 12;
      p[0] = stroke ? 250 : 40;
      p[1] = stroke ? 250 : std::uint8_t(90 + level % 60);
      p[2] = stroke ? 250 : 60;
    }
  return picture;
}

const std::vector<EncodedPng>& encodedTracings() {
  static const std::vector<EncodedPng> pngs = [] {
    std::vector<EncodedPng> out;
    for (int level = 1; level <= kDistinctPictures; ++level) out.push_back(encodePng(tracing(level)));
    return out;
  }();
  return pngs;
}

struct GalleryBench {
  GalleryBench() : run(options()) {
    const auto folder = run.dataFolder() / "ScreenShots" / "Letters";
    std::filesystem::create_directories(folder);
    for (int level = 1; level <= kPictures; ++level) {
      const EncodedPng& png = encodedTracings()[std::size_t(level % kDistinctPictures)];
      std::ofstream(folder / ("Lvl_" + std::to_string(level) + ".png"), std::ios::binary)
          .write(reinterpret_cast<const char*>(png.bytes.data()), std::streamsize(png.bytes.size()));
    }
    run.engine().setRenderer(SdlRenderer::headless());
    registerGalleryScenes(run.engine());
    run.start("MyLetters");
    run.step(2);
  }
  static HeadlessOptions options() {
    HeadlessOptions o;
    o.width = 1920;
    o.height = 1080;
    return o;
  }
  HeadlessRunner run;
};

void BM_ScrollingTwoHundredPictures(benchmark::State& state) {
  GalleryBench bench;
  Object* grid = bench.run.find("Grid");
  if (!grid || grid->childCount() != kPictures) {
    state.SkipWithError("the gallery did not show every picture");
    return;
  }
  RectTransform& rect = grid->makeRect();
  const float end = rect.sizeDelta.x;
  float step = kUnitsPerFrame;
  for (auto _ : state) {
    if (rect.anchoredPosition.x + step > end || rect.anchoredPosition.x + step < 0) step = -step;
    rect.anchoredPosition.x += step;
    bench.run.step();
  }
}

void BM_OpeningWithTheThumbnailsKept(benchmark::State& state) {
  GalleryBench bench;
  for (auto _ : state) {
    bench.run.engine().loadScene("MyLetters");
    bench.run.step(2);
  }
}

void BM_ReadingEveryThumbnail(benchmark::State& state) {
  GalleryBench bench;
  Engine& engine = bench.run.engine();
  for (auto _ : state) {
    engine.provide(std::make_shared<ThumbnailCache>());
    engine.loadScene("MyLetters");
    bench.run.step(2);  // the run waits in the frame for every read
  }
}

}  // namespace
}  // namespace lawh

BENCHMARK(lawh::BM_ScrollingTwoHundredPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(lawh::BM_OpeningWithTheThumbnailsKept)->Unit(benchmark::kMillisecond);
BENCHMARK(lawh::BM_ReadingEveryThumbnail)->Unit(benchmark::kMillisecond)->Iterations(2);
