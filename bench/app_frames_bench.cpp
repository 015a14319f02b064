// Whole frames of the app at 1920x1080 on the software renderer, logic and drawing together:
// the main menu at rest, the tracing activity of letter level 1 with a finger held on its board, the
// story's first page in the middle of its script, and the story's pages turning back and forth
// without a pause (every frame a curl frame: the screenshot, the two pictures and the masks)
// (target for all: under 8.3 ms median on one core).
//
//   bench_app_frames --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "platform/resource_loaders.h"
#include "platform/sdl_renderer.h"
#include "scenes/all_scenes.h"
#include "shell/settings_keys.h"
#include "stories/navigate_with_flip.h"

namespace lawh {
namespace {

std::unique_ptr<HeadlessRunner> appAt(const char* scene) {
  HeadlessOptions o;
  o.width = 1920;
  o.height = 1080;
  auto run = std::make_unique<HeadlessRunner>(o);
  registerPlatformLoaders(run->engine());
  registerAllScenes(run->engine());
  run->engine().setRenderer(SdlRenderer::headless());
  run->start(scene);
  return run;
}

void BM_MainMenuFrame(benchmark::State& state) {
  auto run = appAt("MainMenu");
  run->stepSeconds(3);  // the opening fade and the title are done
  for (auto _ : state) run->step();
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond);

void BM_TracingFrameWithHeldTouch(benchmark::State& state) {
  auto run = appAt("MainMenu");
  run->engine().settings().setInt(keys::kSelectedLevel, 1);
  run->start("Letter");
  run->tap({1093 * 1.5f, 560 * 1.5f});  // level 1 on the map
  run->stepSeconds(16);                 // the word animation has handed over to tracing
  run->touchDown({960, 540});
  run->step();
  float wobble = 0;
  for (auto _ : state) {
    wobble = wobble > 0 ? -1.0f : 1.0f;  // a finger is never quite still
    run->touchMove({960 + wobble, 540});
    run->step();
  }
}
BENCHMARK(BM_TracingFrameWithHeldTouch)->Unit(benchmark::kMillisecond);

std::unique_ptr<HeadlessRunner> storyStarted() {
  auto run = appAt("StoriesTest");
  run->step();
  run->find("Book")->get<NavigateWithFlip>()->StartStory();
  run->stepSeconds(6);  // the circle is talking
  return run;
}

void BM_StoryPageMidScript(benchmark::State& state) {
  auto run = storyStarted();
  for (auto _ : state) run->step();
}
BENCHMARK(BM_StoryPageMidScript)->Unit(benchmark::kMillisecond);

void BM_StoryPageTurnFrame(benchmark::State& state) {
  auto run = storyStarted();
  NavigateWithFlip& book = *run->find("Book")->get<NavigateWithFlip>();
  for (auto _ : state) {
    if (!book.IsAnimatingThePage) book.CurrentSceneIndex == 0 ? book.StartFlipNext() : book.StartFlipBack();
    run->step();
  }
}
BENCHMARK(BM_StoryPageTurnFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lawh
