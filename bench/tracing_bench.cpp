// One frame of the tracing engine while a finger is held on the longest glyph (letter 26, هـ: one
// stroke of 99 points), drawing in stage two and in stage three. Target: under 0.2 ms of logic.
//
//   bench_tracing --benchmark_filter=Stage2
//
// TracingEngineUpdate times the engine's own frame (its update: the ray casts, the nearest-point
// search, the reveal line or the chalk, the dial); TracingFrame the whole headless engine frame
// around it (input, every component, routines, tweens; no drawing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/headless_runner.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "platform/usage_events_service.h"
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

// The frame that finishes the glyph in stage two or three: the finger reaches the end of its last
// stroke, and the engine ends the stroke and starts the finish (stage two: the finishing run; stage
// three: progress, praise, the usage event, the win sound, the saved picture's start, the confetti).
// Each iteration builds a fresh scene with the finger three points before the end (not timed)
// and times the engine's update of the finishing frame alone. Target: under 0.1 ms.
void TracingCompletionUpdate(benchmark::State& state) {
  const int stage = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto finger = std::make_unique<HeldFinger>(stage);
    UsageEventsService::of(finger->run.engine()).openNow();  // as the app does at start
    const int last = finger->tracing->state().currentLine->positionCount() - 1;
    for (int p = finger->from + 1; p <= last - 3; ++p) {
      finger->run.touchMove(finger->screen(p));
      finger->run.step();
    }
    InputEvent end;
    end.type = InputEvent::Type::TouchMove;
    end.position = finger->screen(last);
    Input& input = finger->run.engine().input();
    input.pushEvent(end);
    input.beginFrame();
    state.ResumeTiming();
    finger->tracing->update();
    state.PauseTiming();
    if (!finger->tracing->state().drawingDone) {
      state.SkipWithError("the glyph was not finished");
      break;
    }
    finger.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(TracingCompletionUpdate)
    ->Arg(2)
    ->Arg(3)
    ->ArgName("Stage")
    ->Iterations(40)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

// The whole headless frame (tracing and everything around it, no drawing) in which stage two ends: after
// the glyph's last stroke the finishing run plays, and its end raises the progress, unlocks stage three
// and starts the celebration, the praise and the sparkles along every stroke. The frame is found once
// on a fresh scene (runs are deterministic); each iteration replays up to it untimed and times it alone.
void TracingStageTwoFinishFrame(benchmark::State& state) {
  // A fresh scene with the glyph drawn to its end, the finish not yet reached.
  auto drawn = [] {
    auto finger = std::make_unique<HeldFinger>(2);
    const int last = finger->tracing->state().currentLine->positionCount() - 1;
    for (int p = finger->from + 1; p <= last; ++p) {
      finger->run.touchMove(finger->screen(p));
      finger->run.step();
    }
    finger->run.touchUp(finger->screen(last));
    finger->run.step();
    return finger;
  };
  auto finished = [](HeldFinger& f) {
    return f.tracing->state().currentStatus == TracingState::Status::Finish;
  };
  int framesToFinish = 0;
  {
    auto finger = drawn();
    while (!finished(*finger) && framesToFinish < 1200) {
      finger->run.step();
      ++framesToFinish;
    }
  }
  if (framesToFinish == 0 || framesToFinish >= 1200) {
    state.SkipWithError("stage two did not finish");
    return;
  }
  for (auto _ : state) {
    auto finger = drawn();
    finger->run.step(framesToFinish - 1);
    const auto start = std::chrono::steady_clock::now();
    finger->run.step();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!finished(*finger)) {
      state.SkipWithError("the finish moved to another frame");
      break;
    }
  }
}

BENCHMARK(TracingStageTwoFinishFrame)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lawh
