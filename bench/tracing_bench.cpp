// One frame of the tracing engine while a finger is held on the longest glyph (letter 26, هـ: one
// stroke of 99 points), drawing in stage two and in stage three. Target: under 0.2 ms of logic.
//
//   bench_tracing --benchmark_filter=Stage2
//
// TracingEngineUpdate times the engine's own frame (its update: the ray casts, the nearest-point
// search, the reveal line or the chalk, the dial); TracingFrame the whole headless engine frame
// around it (input, every component, routines, tweens; no drawing).
#include <benchmark/benchmark.h>

#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "support/tracing_test_scene.h"
#include "tracing/tracing_engine.h"

namespace lawh {
namespace {

constexpr int kLongestLetter = 26;

struct HeldFinger {
  HeadlessRunner run;
  TracingEngine* tracing = nullptr;
  int from = 0;

  explicit HeldFinger(int stage) {
    TracingTestSceneOptions options;
    options.level = kLongestLetter;
    options.answer = {1};
    registerTracingTestScene(run.engine(), "Bench", options);
    run.start("Bench");
    run.step();
    tracing = findTracingEngine(run.engine());
    if (stage == 2)
      tracing->startStageTwo();
    else
      tracing->startStageThree();
    bool& ready = stage == 2 ? tracing->state().tipPlayed2 : tracing->state().tipPlayed3;
    run.stepUntil([&] { return ready; }, 600);
    run.touchDown(screen(0));
    run.step();
    for (int i = 1; i <= 40; ++i) {
      run.touchMove(screen(i));
      run.step();
    }
    from = 40;
  }
  Vec2 screen(int point) {
    LineRenderer& line = *tracing->state().currentLine;
    return run.toScreen(line.object().transformPoint(line.getPosition(point)));
  }
  // The finger rocks between two neighbouring points: every frame draws, none completes the stroke.
  void move() {
    from = from == 40 ? 41 : 40;
    run.touchMove(screen(from));
  }
};

void TracingFrame(benchmark::State& state) {
  HeldFinger finger(int(state.range(0)));
  for (auto _ : state) {
    finger.move();
    finger.run.step();
  }
  state.counters["progress"] = finger.tracing->state().indexOfCurrentPos;
}

void TracingEngineUpdate(benchmark::State& state) {
  HeldFinger finger(int(state.range(0)));
  finger.move();
  finger.run.step();  // the held finger's input stays as it is for the calls below
  for (auto _ : state) finger.tracing->update();
  state.counters["drawing"] = finger.tracing->state().isDrawing;
}

BENCHMARK(TracingFrame)->Arg(2)->Arg(3)->ArgName("Stage")->Unit(benchmark::kMicrosecond);
BENCHMARK(TracingEngineUpdate)->Arg(2)->Arg(3)->ArgName("Stage")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lawh
