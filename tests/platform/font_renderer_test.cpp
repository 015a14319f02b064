/*
 * Renders and measures text and emoji with a real FontRenderer, then inspects the pixels instead
 * of comparing against stored pictures. Arabic strings pass through shapeArabic() first, because
 * the renderer is given text in display order. Two helpers reduce an image to something a test can
 * assert: inkSpans() to the horizontal extent of its shapes, maxAlpha() to its strongest opacity.
 * The tests change the fixture's style before rendering, and gtest builds a new fixture for each
 * test, so such changes do not carry over.
 */
#include "platform/font_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/text_shaper.h"

namespace lawh {
namespace {

struct Span {
  int begin = 0;  // first column with ink
  int end = 0;    // one past the last
  int width() const { return end - begin; }
};

// Runs of columns holding visible ink, from left to right, within rows [top, bottom).
std::vector<Span> inkSpans(const Image& image, int top = 0, int bottom = -1) {
  // A default argument cannot refer to another parameter, so -1 stands for the full height until
  // here.
  if (bottom < 0) bottom = image.height;
  std::vector<Span> spans;
  bool inside = false;
  for (int x = 0; x < image.width; ++x) {
    bool ink = false;
    // Alpha of 64 or less, about a quarter of full opacity, counts as blank, so faint smoothed
    // edges do not join neighbouring shapes.
    for (int y = top; y < bottom && !ink; ++y) ink = image.at(x, y)[3] > 64;
    // The span opens empty and the next line extends it for every inked column: ink in columns 3,
    // 4 and 5 gives {3, 6}, width 3. A run that reaches the right edge therefore needs no closing
    // step.
    if (ink && !inside) spans.push_back({x, x});
    if (ink) spans.back().end = x + 1;
    inside = ink;
  }
  return spans;
}

// Returns 0 for an image without pixels, so callers check for emptiness first to get a clearer
// failure.
int maxAlpha(const Image& image) {
  int alpha = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) alpha = std::max<int>(alpha, image.at(x, y)[3]);
  return alpha;
}

class FontRendererTest : public testing::Test {
 protected:
  FontRenderer fonts_;
  TextStyle style_;  // the Arabic resource, 32 px, white
};

TEST_F(FontRendererTest, ServesTheArabicResourceAndRefusesUnknownOnes) {
  EXPECT_TRUE(fonts_.hasFont(kArabicFontResource));
  EXPECT_FALSE(fonts_.hasFont("NoSuchFont-Regular"));
  EXPECT_FALSE(fonts_.hasFont("../dejavu/DejaVuSans"));

  // An unknown font yields an empty image and zero width, not text in some other font.
  style_.font = "NoSuchFont-Regular";
  EXPECT_TRUE(fonts_.render("abc", style_).empty());
  EXPECT_EQ(fonts_.measure("abc", style_).width, 0);
}

TEST_F(FontRendererTest, RendersArabicWithInkAtTheMeasuredSize) {
  const std::string text = shapeArabic("أسد");
  const Image image = fonts_.render(text, style_);
  const TextSize size = fonts_.measure(text, style_);

  ASSERT_FALSE(image.empty());
  EXPECT_EQ(image.channels, 4);
  EXPECT_EQ(image.width, size.width);
  EXPECT_EQ(image.height, size.height);
  EXPECT_EQ(maxAlpha(image), 255);
}

TEST_F(FontRendererTest, DrawsTheFirstWordTypedAtTheRight) {
  const Image image = fonts_.render(shapeArabic("أ بطريق"), style_);
  const std::vector<Span> spans = inkSpans(image);

  // front() and back() need a non-empty vector, and with one span they would be the same shape.
  ASSERT_GE(spans.size(), 2u);
  // The lone alef (typed first) is the narrow shape on the right; the joined word is on the left.
  EXPECT_LT(spans.back().width(), spans.front().width());
}

TEST_F(FontRendererTest, DrawsLatinLettersWithTheFallbackFont) {
  TextStyle latin = style_;
  latin.font = "DejaVuSans-Bold";

  // Equal widths under both styles show that the Latin letters take their metrics from
  // DejaVuSans-Bold even when the style names the Arabic font.
  EXPECT_EQ(fonts_.measure("online", style_).width, fonts_.measure("online", latin).width);
  EXPECT_GT(fonts_.measure("online " + shapeArabic("أسد"), style_).width,
            fonts_.measure("online", style_).width);
}

TEST_F(FontRendererTest, PaintsInTheStyleColourAndOpacity) {
  style_.rgba = {200, 10, 30, 128};
  const Image image = fonts_.render(shapeArabic("بطريق"), style_);

  ASSERT_FALSE(image.empty());
  // A fully covered pixel carries the style's own alpha, so the maximum is 128 and not 255.
  EXPECT_EQ(maxAlpha(image), 128);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.at(x, y);
      // The colour of fully transparent pixels is not visible and is left unchecked. Partly
      // covered edge pixels must keep the exact colour and differ in alpha alone.
      if (p[3] == 0) continue;
      ASSERT_EQ(p[0], 200);
      ASSERT_EQ(p[1], 10);
      ASSERT_EQ(p[2], 30);
    }
  }
}

TEST_F(FontRendererTest, StacksLinesAtEqualHeight) {
  const TextSize one = fonts_.measure(shapeArabic("بطريق"), style_);
  const TextSize two = fonts_.measure(shapeArabic("أسد\nبطريق"), style_);

  EXPECT_EQ(two.height, 2 * one.height);
  // The longer word sets the width of the block, so adding a shorter line leaves it unchanged.
  EXPECT_EQ(two.width, one.width);
}

class AligningLines : public FontRendererTest, public testing::WithParamInterface<TextAlign> {};

TEST_P(AligningLines, PlacesAShortLineAsAsked) {
  style_.align = GetParam();
  const std::string shortLine = shapeArabic("أ");
  const Image image = fonts_.render(shortLine + "\n" + shapeArabic("بطريق"), style_);
  const int lineWidth = fonts_.measure(shortLine, style_).width;
  // The longer second line sets the image width. With an image 100 wide and a short line of 20,
  // the left edge is expected at 0, 80 or 40 for left, right and centre.
  const int expectedLeft = GetParam() == TextAlign::Left    ? 0
                           : GetParam() == TextAlign::Right ? image.width - lineWidth
                                                            : (image.width - lineWidth) / 2;

  // Both lines have equal height, so the top half holds the short line alone.
  const std::vector<Span> spans = inkSpans(image, 0, image.height / 2);
  ASSERT_EQ(spans.size(), 1u);
  // Ink need not fill the measured width exactly, hence two pixels of tolerance on both sides.
  EXPECT_GE(spans[0].begin, expectedLeft - 2);
  EXPECT_LE(spans[0].end, expectedLeft + lineWidth + 2);
}

INSTANTIATE_TEST_SUITE_P(Alignments, AligningLines,
                         testing::Values(TextAlign::Left, TextAlign::Center, TextAlign::Right));

TEST_F(FontRendererTest, RendersColourEmojiScaledToThePixelSize) {
  const Image small = fonts_.renderEmoji(U"\U0001F98B", 40);
  const Image large = fonts_.renderEmoji(U"\U0001F98B", 80);

  ASSERT_FALSE(small.empty());
  // Width and height are whole pixels, so doubling the size may be off by one through rounding.
  EXPECT_NEAR(large.height, 2 * small.height, 1);
  EXPECT_NEAR(large.width, 2 * small.width, 1);
  bool coloured = false;
  for (int y = 0; y < large.height && !coloured; ++y) {
    for (int x = 0; x < large.width && !coloured; ++x) {
      const std::uint8_t* p = large.at(x, y);
      // Requiring full opacity leaves out blended edges, and a wide gap between red and blue rules
      // out grey or white, which a single-colour glyph would give.
      coloured = p[3] == 255 && std::abs(p[0] - p[2]) > 100;  // the butterfly's orange wings
    }
  }
  EXPECT_TRUE(coloured);
}

TEST_F(FontRendererTest, JoinsAnEmojiSequenceIntoOnePicture) {
  const Image woman = fonts_.renderEmoji(U"\U0001F469", 40);
  // U+200D, the zero width joiner, asks for the three people to be drawn as one glyph. Drawn
  // separately, they would be wider than the woman alone.
  const Image family = fonts_.renderEmoji(U"\U0001F469\u200D\U0001F469\u200D\U0001F467", 40);

  ASSERT_FALSE(family.empty());
  EXPECT_EQ(family.width, woman.width);
}

TEST_F(FontRendererTest, GivesNoEmojiForCodePointsTheEmojiFontLacks) {
  // U+E000 lies in the private use area, where Unicode assigns no character.
  EXPECT_TRUE(fonts_.renderEmoji(U"\uE000", 40).empty());
  EXPECT_TRUE(fonts_.renderEmoji(U"", 40).empty());
}

}  // namespace
}  // namespace lawh
