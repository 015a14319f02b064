/*
 * Checks the plain text rules for messages: the time and day shown in a row, the reading of a
 * message number, and the device's time in the server's format.
 */
#include "account/message_rules.h"

#include <gtest/gtest.h>

namespace lawh {
namespace {

// The day is the first ten characters, the time up to five after the space: "14:3" is shown as it
// is. A text without a time part is returned unchanged.
TEST(MessageRules, TheRowTimeIsTheTimeThenTheDayOfWhatTheDateHolds) {
  struct Case {
    const char* date;
    const char* time;
    const char* day;
  } cases[] = {
      {"2024-03-05 14:30:00", " 14:30 | 2024-03-05", "2024-03-05"},
      {"2024-03-05 14:30", " 14:30 | 2024-03-05", "2024-03-05"},
      {"2024-03-05 14:3", " 14:3 | 2024-03-05", "2024-03-05"},
      {"2024-03-05", "2024-03-05", "2024-03-05"},
      {"2024-03", "2024-03", "2024-03"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rowTimeText(c.date), c.time) << c.date;
    EXPECT_EQ(rowDateText(c.date), c.day) << c.date;
  }
}

// The whole text must be used up, so spaces and trailing letters fail; 2147483648 is one more than
// a 32-bit int holds.
TEST(MessageRules, OnlyAWholeDecimalIntegerIsAMessageNumber) {
  struct Case {
    const char* text;
    std::optional<int> number;
  } cases[] = {{"12", 12},
               {"-3", -3},
               {"0", 0},
               {"", std::nullopt},
               {"7a", std::nullopt},
               {" 7", std::nullopt},
               {"7 ", std::nullopt},
               {"2147483648", std::nullopt},
               {"1.5", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(messageNumber(c.text), c.number) << c.text;
}

TEST(MessageRules, TheDevicesTimeIsWrittenAsTheServerWritesDates) {
  const std::string now = localDateTimeText();
  // The clock's value can't be known here, so only the form is checked; the length comes first, as
  // the indexes below rely on it.
  ASSERT_EQ(now.size(), 19u);
  EXPECT_EQ(now[4], '-');
  EXPECT_EQ(now[10], ' ');
  EXPECT_EQ(now[13], ':');
}

}  // namespace
}  // namespace lawh
