#include "server/http/text_checks.h"

#include <gtest/gtest.h>

namespace lawh::server::testing {
namespace {

TEST(TextChecks, Utf8Validity) {
  struct Case {
    const char* text;
    bool valid;
  };
  for (const auto& c : std::vector<Case>{{"plain", true},
                                         {"سارة", true},
                                         {"\xF0\x9F\x98\x80", true},   // an emoji
                                         {"\xC3\x28", false},          // bad continuation
                                         {"\xC0\xAF", false},          // over-long "/"
                                         {"\xED\xA0\x80", false},      // a surrogate
                                         {"\xF4\x90\x80\x80", false},  // above U+10FFFF
                                         {"\xE2\x82", false},          // cut short
                                         {"\x80", false}}) {
    EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.text;
  }
}

TEST(TextChecks, CountsCodePointsAndFindsControlCharacters) {
  EXPECT_EQ(codePointCount("سارة"), 4u);
  EXPECT_TRUE(hasControlCharacters("a\nb", false));
  EXPECT_FALSE(hasControlCharacters("a\nb\tc", true));
  EXPECT_TRUE(hasControlCharacters(std::string("a\0b", 3), true));
  EXPECT_TRUE(hasControlCharacters("a\x7f", true));
}

}  // namespace
}  // namespace lawh::server::testing
