/*
 * Compares the size that wrappedTextSize gives a text in unscaled pixels with the lines the
 * renderer's text cache makes of the same typed text at several screen scales. A box sized by the
 * first must hold what the second draws, so rounding at a scale may not add a line.
 */
#include "platform/text_size.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/controls/text.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "platform/arabic_display.h"
#include "platform/font_renderer.h"
#include "platform/sdl_render_cache.h"

namespace lawh {
namespace {

class TextSizeTest : public testing::Test {
 protected:
  TextSizeTest() {
    run_.engine().registerScene("S", [](Scene&) {});
    run_.start("S");
    text_ = &run_.engine().activeScene().create("Text").add<Text>();
    text_->fontSize = 30;
    text_->wrap = true;
  }
  float lineHeight() {
    TextStyle style;
    style.pixelSize = text_->fontSize;
    return float(fonts_.measure("x", style).height);
  }

  HeadlessRunner run_;
  FontRenderer fonts_;
  Text* text_ = nullptr;
};

TEST_F(TextSizeTest, AShortTextIsOneLineThatTheScreenDrawsInsideItsWidthAtAnyScale) {
  const std::string typed = "ممتاز! سيكون الانطلاق في الثامنة صباحا.";
  showArabic(*text_, typed);
  const Vec2 size = wrappedTextSize(run_.engine(), *text_, 900);
  EXPECT_FLOAT_EQ(size.y, lineHeight());
  raster::TextCache cache(fonts_);
  // At 0.75 the font size 22.5 rounds up to 23 while the width is floored, so the measured width
  // needs some slack or the last word would wrap.
  for (float scale : {0.5f, 0.667f, 0.75f, 1.0f, 1.5f, 2.0f}) {
    const int pixels = int(std::lround(30 * scale));
    const auto& drawn = cache.lines(typed, true, text_->font, pixels, int(std::floor(size.x * scale)));
    EXPECT_EQ(drawn.lines.size(), 1u) << scale;
  }
}

TEST_F(TextSizeTest, ALongMessageWrapsInsideTheWidthIntoNoFewerLinesThanTheScreenDrawsAtAnyScale) {
  std::string message;
  while (message.size() < 4000) message += "رسالة من ولي الأمر إلى المدرسة عن الواجب ";
  showArabic(*text_, message);
  const float width = 900;
  const Vec2 size = wrappedTextSize(run_.engine(), *text_, width);
  EXPECT_LE(size.x, width);
  // Line spacing is left alone here, so the height divided by one line's height gives the number
  // of lines.
  const int lines = int(std::lround(size.y / lineHeight()));
  EXPECT_GT(lines, 20);
  // The renderer wraps the same typed text at the screen's pixel size.
  raster::TextCache cache(fonts_);
  for (float scale : {0.5f, 0.75f, 1.0f, 1.5f, 2.0f}) {
    const auto& drawn =
        cache.lines(message, true, text_->font, int(std::lround(30 * scale)), int(std::floor(width * scale)));
    EXPECT_LE(int(drawn.lines.size()), lines) << scale;
  }
}

TEST_F(TextSizeTest, LineBreaksCountAndStandLineSpacingApart) {
  showArabic(*text_, "سطر nl سطر nl سطر");
  text_->lineSpacing = 1.5f;
  // The typed word nl breaks the line, which makes three: the first counts 1 and the other two 1.5
  // each, so 4 line heights.
  EXPECT_FLOAT_EQ(wrappedTextSize(run_.engine(), *text_, 0).y, lineHeight() * (1 + 2 * 1.5f));
}

}  // namespace
}  // namespace lawh
