// One 1920x1080 frame of a scroll view over a list of 1,000 rows (a picture and an Arabic word each)
// while it scrolls: only the dozen rows in view are drawn, so the frame costs about what those rows do
// (target: well under the 16.7 ms of a frame at 60 per second).
//
//   bench_scroll_list --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <string>

#include "engine/camera.h"
#include "engine/controls/image.h"
#include "engine/controls/scroll_rect.h"
#include "engine/controls/text.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "platform/arabic_display.h"
#include "platform/sdl_renderer.h"

namespace lawh {
namespace {

constexpr int kRows = 1000;
constexpr float kRowHeight = 80;
const char* const kWords[] = {"أسد", "بطريق", "تفاحة", "جمل", "حصان", "خروف", "دب", "ذئب", "زرافة", "سمكة"};

void build(Scene& s) {
  Object& cam = s.create("Main Camera");
  cam.setLocalPosition({0, 0, -10});
  cam.add<Camera>().background = Color::rgb255(20, 40, 60);
  Object& canvas = s.create("Canvas");
  canvas.add<Canvas>();
  Object& view = canvas.addChild("Scroll View");
  view.makeRect().sizeDelta = {800, 900};
  view.add<UiImage>().color = Color::rgb255(40, 60, 80);
  ScrollRect& scroll = view.add<ScrollRect>();
  Object& content = view.addChild("Content");
  RectTransform& r = content.makeRect();
  r.anchorMin = {0, 1};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 1};
  r.sizeDelta = {0, kRows * kRowHeight};
  scroll.content = content;
  for (int i = 0; i < kRows; ++i) {
    Object& row = content.addChild("Row");
    RectTransform& rr = row.makeRect();
    rr.anchorMin = {0, 1};
    rr.anchorMax = {1, 1};
    rr.pivot = {0.5f, 1};
    rr.anchoredPosition = {0, -kRowHeight * float(i)};
    rr.sizeDelta = {-20, kRowHeight - 8};
    row.add<UiImage>().color = i % 2 ? Color::rgb255(90, 120, 160) : Color::rgb255(110, 140, 180);
    Object& label = row.addChild("Text");
    label.makeRect().stretchToParent();
    Text& t = label.add<Text>();
    showArabic(t, kWords[i % 10]);
    t.fontSize = 48;
    t.alignment = TextAnchor::MiddleRight;
  }
}

void BM_ScrollingThousandRows(benchmark::State& state) {
  HeadlessOptions options;
  options.width = 1920;
  options.height = 1080;
  HeadlessRunner run(options);
  run.engine().setRenderer(SdlRenderer::headless());
  run.engine().registerScene("Bench", build);
  run.start("Bench");
  ScrollRect* scroll = run.engine().activeScene().find("Scroll View")->get<ScrollRect>();
  run.step(2);
  float position = 1;
  for (auto _ : state) {
    position = position <= 0 ? 1 : position - 0.001f;  // a row a frame
    scroll->setVerticalNormalizedPosition(position);
    run.step();
  }
}

}  // namespace
}  // namespace lawh

BENCHMARK(lawh::BM_ScrollingThousandRows)->Unit(benchmark::kMillisecond);
