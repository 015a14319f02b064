/*
 * Checks how Arabic text in typing order becomes joined letter forms in display order, and how
 * UTF-8 and UTF-32 turn into each other. The shaping tests go through shaped(), which decodes the
 * shaper's UTF-8 output, so a broken decoder fails them too; the decoder has its own table of
 * well-formed and broken input.
 */
#include "platform/text_shaper.h"

#include <gtest/gtest.h>

namespace lawh {
namespace {

std::u32string shaped(std::string_view text, ShapeOptions options = {}) {
  return utf8ToUtf32(shapeArabic(text, options));
}

struct ShapingCase {
  // Becomes part of the test's name, where gtest takes only letters, digits and underscores and
  // wants no duplicates.
  const char* name;
  const char* logical;
  std::u32string display;
};

class ShapingTheAppsTexts : public testing::TestWithParam<ShapingCase> {};

TEST_P(ShapingTheAppsTexts, GivesContextualFormsInDisplayOrder) {
  EXPECT_EQ(shaped(GetParam().logical), GetParam().display);
}

// LamAlefInsideAWord shows the rules at work: the display string starts with the last letter, meem
// stands isolated (FEE1) because alef does not join onwards, lam and alef merge into one final
// ligature (FEFC), and seen takes its initial form (FEB3).
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapingTheAppsTexts,
    testing::Values(ShapingCase{"Lion", "أسد", U"\uFEAA\uFEB3\uFE83"},
                    ShapingCase{"HehWithTatweel", "هـ", U"\u0640\uFEEB"},
                    ShapingCase{"Penguin", "بطريق", U"\uFED6\uFEF3\uFEAE\uFEC4\uFE91"},
                    ShapingCase{"DigitsBecomeArabicIndic", "0123456789",
                                U"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669"},
                    ShapingCase{"LamAlefIsOneLigatureWithoutFiller", "لا", U"\uFEFB"},
                    ShapingCase{"LamAlefInsideAWord", "سلام", U"\uFEE1\uFEFC\uFEB3"},
                    ShapingCase{"DiacriticsAreHidden", "بَطَّة", U"\uFE94\uFEC4\uFE91"},
                    ShapingCase{"LatinKeepsItsOrderInsideArabic", "أسد abc", U"abc \uFEAA\uFEB3\uFE83"},
                    ShapingCase{"NumberInsideArabicReadsLeftToRight", "عمري 12 سنة",
                                U"\uFE94\uFEE8\uFEB3 \u0661\u0662 \uFEF1\uFEAE\uFEE4\uFECB"},
                    ShapingCase{"BracketsAreMirroredInArabic", "(أ)", U"(\uFE83)"},
                    ShapingCase{"LatinTextIsUntouched", "online", U"online"},
                    ShapingCase{"EachLineIsOrderedOnItsOwn", "أب\nجد", U"\uFE8F\uFE83\n\uFEAA\uFE9F"},
                    ShapingCase{"EmptyStaysEmpty", "", U""}),
    [](const testing::TestParamInfo<ShapingCase>& info) { return std::string(info.param.name); });

TEST(TextShaper, KeepsWesternDigitsWhenAsked) {
  EXPECT_EQ(shaped("0123456789", {.arabicIndicDigits = false}), U"0123456789");
}

TEST(TextShaper, ShowsDiacriticsAfterTheirLettersWhenAsked) {
  // Each mark stays behind its own letter although the letters are reversed: a plain reversal
  // would put the fatha U+064E before the beh U+FE91.
  EXPECT_EQ(shaped("بَطَّة", {.showDiacritics = true}), U"\uFE94\uFEC4\u064E\u0651\uFE91\u064E");
}

TEST(TextShaper, HidesEveryHarakaAndTheSuperscriptAlef) {
  std::u32string marks;
  for (char32_t c = 0x064B; c <= 0x065F; ++c) marks += c;
  marks += char32_t(0x0670);
  EXPECT_EQ(shaped(utf32ToUtf8(U"\u0628" + marks)), U"\uFE8F");
}

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u32string utf32;
};

class DecodingUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(DecodingUtf8, GivesCodePointsAndReplacesBrokenSequences) {
  EXPECT_EQ(utf8ToUtf32(GetParam().utf8), GetParam().utf32);
}

// A broken sequence gives one U+FFFD however many bytes it spans, four for BeyondUnicode, and the
// letter after a truncated one is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodingUtf8,
    testing::Values(Utf8Case{"OneToFourBytes", "a\u00E9\u0628\U0001F600", U"a\u00E9\u0628\U0001F600"},
                    Utf8Case{"OverlongSlash", "\xC0\xAF", U"\uFFFD"},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD"},
                    Utf8Case{"TruncatedBeforeNextLetter", "\xE0\x80z", U"\uFFFDz"},
                    Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", U"\uFFFD"},
                    Utf8Case{"StrayByte", "\xFF", U"\uFFFD"}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

TEST(Utf32ToUtf8, RoundTripsAndReplacesInvalidCodePoints) {
  const std::u32string text = U"a\u00E9\u0628\U0001F600";
  EXPECT_EQ(utf8ToUtf32(utf32ToUtf8(text)), text);
  // A surrogate and the first value past U+10FFFF each get their own replacement.
  EXPECT_EQ(utf32ToUtf8(std::u32string{char32_t(0xD800), char32_t(0x110000)}), "\uFFFD\uFFFD");
}

}  // namespace
}  // namespace lawh
