/*
 * Checks how wrapDisplayText() splits text that is already in display order, by comparing the
 * returned lines with hand-worked ones. Each case supplies a text and a width, and a fixed-width
 * measuring function takes the place of a font, so the results depend on no font metrics. Arabic
 * input and expected lines both go through shapeArabic(), so they compare as the same shaped
 * characters.
 */
#include "platform/display_line_breaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_shaper.h"

namespace lawh {
namespace {

// Counts code points, not bytes: an Arabic letter takes several bytes in UTF-8 but must measure 10
// like a Latin one.
float tenPixelsACharacter(std::string_view display) {
  return float(utf8ToUtf32(display).size()) * 10;
}

struct DisplayCase {
  const char* name;
  std::string display;  // as a component set it, already in display order
  float width;
  std::vector<std::string> lines;
};

class DisplayWrapTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayWrapTest, BreaksInReadingOrder) {
  EXPECT_EQ(wrapDisplayText(GetParam().display, GetParam().width, tenPixelsACharacter), GetParam().lines);
}

// A line exactly as wide as the limit still fits: "one two" is 7 characters, so 70 pixels against
// a width of 70.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayWrapTest,
    testing::Values(
        // The first two words read are the rightmost two; they start the first line.
        DisplayCase{"ArabicFromTheRight",
                    shapeArabic("في الغابة أرنب صغير"),
                    100,
                    {shapeArabic("في الغابة"), shapeArabic("أرنب صغير")}},
        DisplayCase{"LatinAsItStands", "one two three", 70, {"one two", "three"}},
        DisplayCase{"EachLineByItsOwnScript",
                    shapeArabic("أرنب صغير") + "\none two three",
                    70,
                    {shapeArabic("أرنب"), shapeArabic("صغير"), "one two", "three"}},
        DisplayCase{"ALineThatFitsStaysWhole", shapeArabic("أرنب صغير"), 200, {shapeArabic("أرنب صغير")}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lawh
