// One 1920x1080 frame on the software renderer: 200 textured line strips, 50 sprites and 30 Arabic texts
// (target: under 6 ms median on one core), each part on its own, and the lines again with a colour that
// changes from end to end; then a still screen, drawn again whole and as the app draws it.
//
//   bench_render --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/controls/text.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui.h"
#include "platform/sdl_renderer.h"
#include "platform/text_shaper.h"

namespace lawh {
namespace {

constexpr int kLines = 200, kSprites = 50, kTexts = 30;

// A chalky stroke: streaks along the length, as a tracing line's texture.
std::shared_ptr<Texture> chalk() {
  Image image(64, 32, 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      std::uint8_t* p = image.at(x, y);
      p[0] = std::uint8_t(200 + (x * 7 + y * 13) % 55);
      p[1] = p[0], p[2] = std::uint8_t(p[0] - 20);
      p[3] = std::uint8_t((x + y) % 9 == 0 ? 180 : 255);
    }
  return std::make_shared<Texture>(std::move(image));
}

// A 128x128 ball with a soft rim, as a decor sprite.
std::shared_ptr<Texture> ball() {
  Image image(128, 128, 4);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      float d = std::hypot(x - 63.5f, y - 63.5f) / 64;
      std::uint8_t* p = image.at(x, y);
      p[0] = 240, p[1] = std::uint8_t(120 + y), p[2] = 60;
      p[3] = std::uint8_t(d >= 1 ? 0 : (d > 0.9f ? (1 - d) * 2550 : 255));
    }
  return std::make_shared<Texture>(std::move(image));
}

const char* const kWords[] = {"أسد", "بطريق", "هـ", "تفاحة", "جمل", "حصان", "خروف", "دب", "ذئب", "زرافة"};

struct Parts {
  bool lines = true, sprites = true, texts = true;
  bool gradedLines = false;  // start and end colours differ (else one tint, as the tracing lines have)
};

void build(Scene& s, Parts parts) {
  Object& cam = s.create("Main Camera");
  cam.setTag("MainCamera");
  cam.setLocalPosition({0, 0, -10});
  Camera& camera = cam.add<Camera>();
  camera.orthographicSize = 5.4f;  // 100 pixels per unit
  camera.background = Color::rgb255(20, 40, 60);

  if (parts.lines) {
    auto material = std::make_shared<Material>();
    material->mainTexture = chalk();
    for (int i = 0; i < kLines; ++i) {
      LineRenderer& line = s.create("Line").add<LineRenderer>();
      line.material = material;
      line.startWidth = line.endWidth = 0.16f;
      line.numCornerVertices = line.numCapVertices = 4;
      line.startColor = Color::rgb255(255, 250, 235);
      line.endColor = parts.gradedLines ? Color::rgb255(255, 230, 160) : line.startColor;
      const float x0 = -9.0f + float(i % 20) * 0.9f, y0 = -5.0f + float(i / 20) * 1.0f;
      std::vector<Vec3> points;
      for (int j = 0; j < 8; ++j)
        points.push_back(
            {x0 + float(j) * 0.3f, y0 + 0.3f * std::sin(float(i + j) * 0.7f) + float(j) * 0.05f, 0});
      line.setPositions(std::move(points));
    }
  }
  if (parts.sprites) {
    auto sprite = Sprite::of(ball(), 100);
    for (int i = 0; i < kSprites; ++i) {
      Object& o = s.create("Ball");
      o.setLocalPosition({-8.5f + float(i % 10) * 1.9f, -4.2f + float(i / 10) * 2.1f, 0});
      o.setLocalScale({1.2f, 1.2f, 1});
      if (i % 5 == 4) o.setLocalEulerAngles({0, 0, 30});
      SpriteRenderer& r = o.add<SpriteRenderer>();
      r.sprite = sprite;
      r.sortingOrder = 1;
    }
  }
  if (parts.texts) {
    Object& canvas = s.create("Canvas");
    canvas.add<Canvas>();
    for (int i = 0; i < kTexts; ++i) {
      Object& o = canvas.addChild("Word");
      RectTransform& r = o.makeRect();
      r.sizeDelta = {300, 90};
      r.anchoredPosition = {-800.0f + float(i % 6) * 320, -400.0f + float(i / 6) * 200};
      Text& t = o.add<Text>();
      t.text = shapeArabic(kWords[i % 10]);
      t.fontSize = 56;
      t.color = Color::rgb255(255, 250, 230);
    }
  }
}

// Unless keepStill, every band of every frame is drawn: the figures are those of a screen that changes.
void frame(benchmark::State& state, Parts parts, int width = 1920, int height = 1080,
           bool keepStill = false) {
  HeadlessOptions options;
  options.width = width;
  options.height = height;
  HeadlessRunner run(options);
  auto renderer = SdlRenderer::headless();
  renderer->keepUnchangedBands(keepStill);
  run.engine().setRenderer(std::move(renderer));
  run.engine().registerScene("Bench", [parts](Scene& s) { build(s, parts); });
  run.start("Bench");
  run.step(2);  // textures converted and texts drawn once, as in every frame after a scene's first
  for (auto _ : state) run.step();
}

void BM_Frame(benchmark::State& state) {
  frame(state, {});
}
void BM_LineStrips(benchmark::State& state) {
  frame(state, {true, false, false});
}
void BM_Sprites(benchmark::State& state) {
  frame(state, {false, true, false});
}
void BM_Texts(benchmark::State& state) {
  frame(state, {false, false, true});
}
void BM_Background(benchmark::State& state) {
  frame(state, {false, false, false});
}
void BM_GradedLineStrips(benchmark::State& state) {
  frame(state, {true, false, false, true});
}
// The whole frame standing still, at 1920x1080 and 3840x2160: drawn again in full (whole = 1), and
// with the bands that did not change keeping their pixels (whole = 0), as the app draws it.
void BM_StillScreen(benchmark::State& state) {
  const int width = int(state.range(0)), height = width * 9 / 16;
  frame(state, {}, width, height, state.range(1) == 0);
}

BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineStrips)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Background)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradedLineStrips)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillScreen)
    ->ArgNames({"width", "whole"})
    ->ArgsProduct({{1920, 3840}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lawh
