/*
 * Checks unescapeBackslashes against a table of escaped texts and their expected results.
 */
#include "account/backslash_escapes.h"

#include <gtest/gtest.h>

namespace lawh {
namespace {

TEST(BackslashEscapes, TurnIntoTheirCharactersAndLeaveWhatTheyCannotReadAsWritten) {
  struct Case {
    const char* text;
    const char* unescaped;
  } cases[] = {
      {R"({"status": 1})", R"({"status": 1})"},
      {R"(\"quoted\" \\ \/ a\tb\nc)", "\"quoted\" \\ / a\tb\nc"},
      {R"(\u0643\u0648\u062f)", "كود"},
      {R"(\u00e9 \u20AC)", "é €"},
      {R"(\ud83d\ude00)", "😀"},
      {R"(\ud83d alone)", R"(\ud83d alone)"},
      {R"(\ude00)", R"(\ude00)"},
      {R"(\u12)", R"(\u12)"},
      {R"(\uzzzz)", R"(\uzzzz)"},
      {R"(\q)", "q"},
      {"ends in \\", "ends in \\"},
  };
  for (const Case& c : cases) EXPECT_EQ(unescapeBackslashes(c.text), c.unescaped) << c.text;
}

}  // namespace
}  // namespace lawh
