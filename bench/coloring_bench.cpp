// The painter's costs: one brush segment of radius 32 on the 1921 x 864 canvas of a 1080p screen with
// the renderer's conversion of only the block it changed (target: under 0.1 ms), against the same
// segment with the whole canvas converted again, as the naive painter would every frame; the ratio of
// the two comes from one run. And the painter's whole frame at 1920 x 1080 with a finger painting.
//
//   bench_coloring --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "coloring/drawing.h"
#include "engine/headless_runner.h"
#include "engine/render/texture.h"
#include "platform/resource_loaders.h"
#include "platform/sdl_render_cache.h"
#include "platform/sdl_renderer.h"
#include "scenes/all_scenes.h"

namespace lawh {
namespace {

constexpr int kRadius = 32;

std::shared_ptr<Texture> whiteCanvas() {
  Image image(1921, 864, 4);
  std::fill(image.pixels.begin(), image.pixels.end(), std::uint8_t(255));
  return std::make_shared<Texture>(std::move(image));
}

// One segment along a row that sweeps the canvas, then the renderer's upload of it.
struct Stroke {
  std::shared_ptr<Texture> canvas = whiteCanvas();
  raster::TextureCache cache;
  float x = 40;
  Stroke() { cache.get(canvas); }
  void segment(bool wholeUpload) {
    const Vec2 from{x, 430}, to{x + 12, 436};
    x = x > 1860 ? 40 : x + 12;
    const ImageRegion block = drawing::PaintLine(from, to, kRadius, Color::rgb255(230, 40, 40), 50, *canvas);
    wholeUpload ? canvas->markChanged() : canvas->markChanged(block);
    benchmark::DoNotOptimize(cache.get(canvas).texels.data());
  }
};

void BM_BrushSegmentWithBlockUpload(benchmark::State& state) {
  Stroke s;
  for (auto _ : state) s.segment(false);
}
BENCHMARK(BM_BrushSegmentWithBlockUpload)->Unit(benchmark::kMicrosecond);

void BM_BrushSegmentWithWholeUpload(benchmark::State& state) {
  Stroke s;
  for (auto _ : state) s.segment(true);
}
BENCHMARK(BM_BrushSegmentWithWholeUpload)->Unit(benchmark::kMicrosecond);

// Both in one run, alternating, so the ratio compares like with like.
void BM_WholeOverBlockUploadRatio(benchmark::State& state) {
  Stroke block, whole;
  using Clock = std::chrono::steady_clock;
  Clock::duration blockTime{}, wholeTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    block.segment(false);
    auto t1 = Clock::now();
    whole.segment(true);
    auto t2 = Clock::now();
    blockTime += t1 - t0;
    wholeTime += t2 - t1;
  }
  const double n = double(state.iterations());
  const double blockMs = std::chrono::duration<double, std::milli>(blockTime).count() / n;
  const double wholeMs = std::chrono::duration<double, std::milli>(wholeTime).count() / n;
  state.counters["block_ms"] = blockMs;
  state.counters["whole_ms"] = wholeMs;
  state.counters["whole_over_block"] = wholeMs / blockMs;
}
BENCHMARK(BM_WholeOverBlockUploadRatio)->Unit(benchmark::kMicrosecond);

void BM_PainterFramePainting(benchmark::State& state) {
  HeadlessOptions o;
  o.width = 1920;
  o.height = 1080;
  auto run = std::make_unique<HeadlessRunner>(o);
  registerPlatformLoaders(run->engine());
  registerAllScenes(run->engine());
  run->engine().setRenderer(SdlRenderer::headless());
  run->start("Paint");
  run->step(2);
  run->touchDown({200, 700});
  run->step();
  float x = 200;
  for (auto _ : state) {
    x = x > 1700 ? 200 : x + 9;
    run->touchMove({x, 700});
    run->step();
  }
}
BENCHMARK(BM_PainterFramePainting)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lawh
