/*
 * Checks how MakeArabic turns typed text into what a UI Text displays: joined letter forms in
 * display order, Arabic-Indic digits, line breaks and font. show() builds a label, sets the fields
 * and runs one frame, after which tests compare the Text's code points or call the component
 * again. The rendering cases also draw the string and look for ink where the first and last
 * letters should be.
 */
#include "widgets/make_arabic.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/controls/text.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "platform/font_renderer.h"
#include "platform/text_shaper.h"

namespace lawh {
namespace {

class MakeArabicTest : public testing::Test {
 protected:
  MakeArabicTest() {
    run_.engine().registerScene("Words", [](Scene&) {});
    run_.start("Words");
  }
  // A UI text with MakeArabic showing `logical`, after its first frame.
  MakeArabic& show(const std::string& logical, const std::string& fontType = {}) {
    // Each call adds another canvas and label and points text_ at the new one, so shown() reads
    // the latest label.
    Object& canvas = run_.engine().activeScene().create("Canvas");
    canvas.add<Canvas>();
    Object& label = canvas.addChild("Word");
    label.makeRect();
    text_ = &label.add<Text>();
    auto& arabic = label.add<MakeArabic>();
    // Both fields are set before the step because the component first reads them during that
    // frame.
    arabic.ArabicText = logical;
    arabic.FontType = fontType;
    run_.step();
    return arabic;
  }
  std::u32string shown() const { return utf8ToUtf32(text_->text); }

  HeadlessRunner run_;
  Text* text_ = nullptr;
};

// Columns [begin, end) of an image.
struct Columns {
  int begin = 0, end = 0;
  float centre() const { return (begin + end) / 2.0f; }
};

// Columns outside the image are clipped, so a range that misses it, or an empty one, gives false.
// Faint pixels with alpha of 64 or less do not count as ink.
bool hasInk(const Image& image, Columns columns) {
  for (int x = std::max(columns.begin, 0); x < std::min(columns.end, image.width); ++x)
    for (int y = 0; y < image.height; ++y)
      if (image.at(x, y)[3] > 64) return true;
  return false;
}

struct WordCase {
  // Also becomes the test's name suffix, so it has to be unique and made of characters GoogleTest
  // accepts.
  const char* name;
  const char* logical;
  std::u32string display;
  bool rightToLeft;  // numbers read left to right even in Arabic
};

// GoogleTest finds this by argument-dependent lookup and prints the short name for a failing case
// instead of the raw struct.
void PrintTo(const WordCase& c, std::ostream* os) {
  *os << c.name;
}

class RenderingWords : public MakeArabicTest, public testing::WithParamInterface<WordCase> {
 protected:
  // Where the glyph at display index `i` is drawn: from the width of the text before it to the width
  // of the text through it.
  Columns glyphColumns(const std::u32string& display, std::size_t i) {
    auto width = [&](std::size_t n) {
      return fonts_.measure(utf32ToUtf8(display.substr(0, n)), style_).width;
    };
    // Measuring prefixes works because the presentation forms are already chosen: cutting the
    // string does not change the shape of the letters that remain.
    return {width(i), width(i + 1)};
  }

  FontRenderer fonts_;
  TextStyle style_{.pixelSize = 64};
};

TEST_P(RenderingWords, ShowsThePresentationFormsInDisplayOrderAndDrawsThemRightToLeft) {
  const WordCase& c = GetParam();
  show(c.logical);
  ASSERT_EQ(shown(), c.display);
  EXPECT_EQ(text_->font, "PalatinoSansArabic-Bold");

  Image image = fonts_.render(text_->text, style_);
  ASSERT_FALSE(image.empty());
  ASSERT_TRUE(hasInk(image, {0, image.width}));

  // The first letter as typed is the last glyph drawn from the left, the last letter the first.
  std::size_t n = c.display.size();
  // For the three glyphs of "Lion" the first typed letter has display index 2, so its columns run
  // from the width of two glyphs to the width of three. Digits keep their typed order and start at
  // index 0.
  Columns first = glyphColumns(c.display, c.rightToLeft ? n - 1 : 0);
  Columns last = glyphColumns(c.display, c.rightToLeft ? 0 : n - 1);
  EXPECT_TRUE(hasInk(image, first));
  EXPECT_TRUE(hasInk(image, last));
  float half = image.width / 2.0f;
  if (c.rightToLeft) {
    EXPECT_GT(first.centre(), half);
    EXPECT_LT(last.centre(), half);
  } else {
    EXPECT_LT(first.centre(), half);
    EXPECT_GT(last.centre(), half);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderingWords,
    testing::Values(WordCase{"Lion", "أسد", U"\uFEAA\uFEB3\uFE83", true},
                    WordCase{"HehWithTatweel", "هـ", U"\u0640\uFEEB", true},
                    WordCase{"Penguin", "بطريق", U"\uFED6\uFEF3\uFEAE\uFEC4\uFE91", true},
                    WordCase{"Digits", "0123456789",
                             U"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669", false}),
    [](const testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

TEST_F(MakeArabicTest, TurnsEveryNlIntoALineBreak) {
  show("online");
  // The pair is replaced even inside a word: "online" splits into "o" and "ine". Two pairs in a
  // row give two breaks with nothing between them.
  EXPECT_EQ(text_->text, "o\nine");
  auto& arabic = show("أnlب");
  arabic.SetText("nlnl");
  EXPECT_EQ(text_->text, "\n\n");
}

TEST_F(MakeArabicTest, SetTextShowsDigitsAsArabicIndicDigitsAndHidesDiacritics) {
  auto& arabic = show("");
  arabic.SetText("5");
  EXPECT_EQ(shown(), U"\u0665");
  arabic.SetText("بَطَّة");
  // The marks disappear, yet the letters still join across them: the expected glyphs are a final,
  // a medial and an initial form, in display order.
  EXPECT_EQ(shown(), U"\uFE94\uFEC4\uFE91");
}

TEST_F(MakeArabicTest, UsesTheFontItNamesOrTheArabicFontWhenItNamesNone) {
  show("أ", "DejaVuSans");
  EXPECT_EQ(text_->font, "DejaVuSans");
  show("أ", std::string());
  EXPECT_EQ(text_->font, "PalatinoSansArabic-Bold");
}

TEST_F(MakeArabicTest, AgianShowsTheTextAndFontFieldsAgain) {
  auto& arabic = show("أسد");
  arabic.SetText("بطريق");
  arabic.ArabicText = "هـ";
  arabic.FontType = "DejaVuSans";
  // Both fields changed after the last SetText(), so this call has to read them afresh rather than
  // repeat the text on show.
  arabic.showAgain();
  EXPECT_EQ(shown(), U"\u0640\uFEEB");
  EXPECT_EQ(text_->font, "DejaVuSans");
}

TEST_F(MakeArabicTest, FfShowsItsTextTwoSecondsLater) {
  auto& arabic = show("أسد");
  arabic.showAfterDelay("5");
  // The two steps bracket the delay: at 1.9 seconds the old word must still stand, and at 2.1 the
  // new text must have replaced it.
  run_.stepSeconds(1.9f);
  EXPECT_EQ(shown(), U"\uFEAA\uFEB3\uFE83");
  run_.stepSeconds(0.2f);
  EXPECT_EQ(shown(), U"\u0665");
}

}  // namespace
}  // namespace lawh
