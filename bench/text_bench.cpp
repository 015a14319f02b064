#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

#include "platform/font_renderer.h"
#include "platform/text_shaper.h"

namespace {

// Short texts of the kind the app shows: words, a number, a sentence with a lam-alef.
constexpr std::array<std::string_view, 10> kTexts = {
    "أسد", "بطريق", "هـ", "0123456789", "الذاكره ممتلئه لم يتم الحفظ", "سلام", "أرنب", "فيل", "مرحبا 5", "لا",
};

// 1,000 shapes per iteration, as a screen full of labels would need at most.
void BM_ShapeThousandShortArabicStrings(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(lawh::shapeArabic(kTexts[i % kTexts.size()]));
  }
}
BENCHMARK(BM_ShapeThousandShortArabicStrings)->Unit(benchmark::kMillisecond);

void BM_RenderShortArabicText(benchmark::State& state) {
  lawh::FontRenderer fonts;
  lawh::TextStyle style;
  style.pixelSize = 48;
  const std::string text = lawh::shapeArabic("بطريق");
  for (auto _ : state) benchmark::DoNotOptimize(fonts.render(text, style));
}
BENCHMARK(BM_RenderShortArabicText)->Unit(benchmark::kMicrosecond);

}  // namespace
