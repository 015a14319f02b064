/*
 * Checks how a LineBreaker splits text into lines, first with real Arabic shaping and font widths,
 * then with a stand-alone breaker whose widths can be worked out by hand. The breaker gets its
 * shaping and measuring as two functions, shape and widthOf, so both must be set before lines() is
 * called. The story tests rebuild the expected lines from the typed words and compare them with
 * the output. The table cases state the breaking rules one by one.
 */
#include "platform/line_breaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/font_renderer.h"
#include "platform/text_shaper.h"

namespace lawh {
namespace {

// A short story as a child's book prints it: 303 characters of Arabic words.
constexpr std::string_view kStory =
    "يحكى أن أرنبا صغيرا عاش في غابة واسعة قرب نهر جميل وكان يحب أن يلعب مع أصدقائه كل صباح وفي يوم "
    "من الأيام رأى سلحفاة تمشي ببطء على الطريق فضحك منها ودعاها إلى سباق طويل حتى الشجرة الكبيرة "
    "فوافقت السلحفاة وبدأ السباق فجرى الأرنب بسرعة ثم نام تحت ظل شجرة أما السلحفاة فمشت بصبر ولم "
    "تتوقف أبدا حتى وصلت أولا";

// Cuts at each single space. For "ab c" the first end is 2, start becomes 3, the next find fails
// and end is clamped to 4, so start becomes 5 and the loop stops. Because the loop also runs at
// start == size, an empty string gives one empty word and a trailing space gives an empty last
// word.
std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t start = 0; start <= s.size();) {
    std::size_t end = std::min(s.find(' ', start), s.size());
    out.emplace_back(s.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Joins the half-open range [from, to), with no space before the first word.
std::string joined(const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += (i > from ? " " : "") + parts[i];
  return out;
}

class ArabicParagraphTest : public testing::TestWithParam<float> {
 protected:
  void SetUp() override {
    // Skipping here also skips the test's body, so the lambdas below are used only when the font
    // can be measured.
    if (!fonts_.hasFont(kArabicFontResource)) GTEST_SKIP() << "the Arabic font is not installed";
    style_.pixelSize = 32;
    breaker_.shape = [](std::string_view typed) { return shapeArabic(typed); };
    breaker_.widthOf = [this](std::string_view display) {
      return float(fonts_.measure(display, style_).width);
    };
  }
  FontRenderer fonts_;
  TextStyle style_;
  LineBreaker breaker_;
};

TEST_P(ArabicParagraphTest, WrapsIntoFullLinesReadFromTheRightTopToBottom) {
  const float width = GetParam();
  const std::vector<std::string> typed = words(kStory);
  const std::vector<std::string> lines = breaker_.lines(kStory, width);
  ASSERT_GT(lines.size(), 2u);

  std::size_t next = 0;  // the first typed word not yet found on a line
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A right-to-left line in display order holds its words last to first.
    std::vector<std::string> shown = words(lines[i]);
    std::reverse(shown.begin(), shown.end());
    // Guards the typed[next + k] lookups below against running past the end.
    ASSERT_LE(next + shown.size(), typed.size()) << "line " << i;
    for (std::size_t k = 0; k < shown.size(); ++k)
      EXPECT_EQ(shown[k], shapeArabic(typed[next + k])) << "line " << i << " word " << k;
    EXPECT_EQ(lines[i], shapeArabic(joined(typed, next, next + shown.size()))) << "shaped as one line";
    EXPECT_LE(breaker_.widthOf(lines[i]), width) << "line " << i;
    // Moved on before the width check, which then finds this line's first word at next -
    // shown.size() and takes in one word more by ending at next + 1.
    next += shown.size();
    if (i + 1 < lines.size()) {
      // The next line's first word would not have fitted on this one.
      EXPECT_GT(breaker_.widthOf(shapeArabic(joined(typed, next - shown.size(), next + 1))), width) << i;
    }
  }
  EXPECT_EQ(next, typed.size());
  // The story's first word is the rightmost of the first line.
  EXPECT_TRUE(lines.front().ends_with(shapeArabic(typed.front())));
}

INSTANTIATE_TEST_SUITE_P(TwoWidths, ArabicParagraphTest, testing::Values(420.0f, 900.0f));

// Runs once, outside the parameter suite, so it must not call GetParam() and gives both widths
// itself.
TEST_F(ArabicParagraphTest, ANarrowerBoxTakesMoreLines) {
  EXPECT_GT(breaker_.lines(kStory, 420).size(), breaker_.lines(kStory, 900).size());
}

// Ten pixels a character, shaping left alone: the rules of breaking without a font.
LineBreaker monospaced() {
  // Width counts code points, not bytes, so an Arabic letter of two UTF-8 bytes is still ten
  // pixels wide and "one two" is 70.
  LineBreaker b;
  b.shape = [](std::string_view typed) { return std::string(typed); };
  b.widthOf = [](std::string_view display) { return float(utf8ToUtf32(display).size()) * 10; };
  return b;
}

struct BreakCase {
  const char* name;
  std::string_view typed;
  float width;
  std::vector<std::string> lines;
};

class LineBreakTest : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakTest, BreaksWhereTheRulesSay) {
  EXPECT_EQ(monospaced().lines(GetParam().typed, GetParam().width), GetParam().lines);
}

// At 100, "one two three" would need 130, so the break falls after "one two"; "three four" is
// exactly 100 and stays whole. The Arabic pair needs 90 in a box of 60, and its second word alone
// fills that 60 exactly. The eight-letter word needs 80 in a box of 50, so it is cut after five
// letters, leaving three.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakTest,
    testing::Values(
        BreakCase{"AtTheLastSpaceThatFits", "one two three four", 100, {"one two", "three four"}},
        BreakCase{"ALineThatFitsExactlyStays", "one two", 70, {"one two"}},
        BreakCase{"LineBreaksStartLines", "one\ntwo three", 200, {"one", "two three"}},
        BreakCase{"AnEmptyLineStays", "one\n\ntwo", 200, {"one", "", "two"}},
        BreakCase{"NoWidthBreaksOnlyAtLineBreaks", "one two\nthree", 0, {"one two", "three"}},
        BreakCase{"AWordTooWideAloneIsCutAsLateAsFits", "ab abcdefgh", 30, {"ab", "abc", "def", "gh"}},
        BreakCase{"ABoxNarrowerThanOneCharacterStillShowsEachCharacter", "abc", 5, {"a", "b", "c"}},
        BreakCase{"AJoinedWordMovesWholeToTheNextLine", "في الغابة", 60, {"في", "الغابة"}},
        BreakCase{"ALongArabicWordIsCutBetweenLetters", "السلحفاة", 50, {"السلح", "فاة"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineBreaker, ShapesEachLineOnItsOwnAfterBreaking) {
  LineBreaker b = monospaced();
  b.shape = [](std::string_view typed) { return shapeArabic(typed); };
  // Cut in two, a word's halves each take the forms of a word's ends.
  const std::vector<std::string> lines = b.lines("السلحفاة", 50);
  // Stops the test before lines[1] is read if the word was not cut in two.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], shapeArabic("السلح"));
  EXPECT_EQ(lines[1], shapeArabic("فاة"));
  EXPECT_NE(lines[0] + lines[1], shapeArabic("السلحفاة"));
}

}  // namespace
}  // namespace lawh
