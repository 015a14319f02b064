/*
 * Checks the conversions between a month and year, the form's date text and a birthday number, and
 * the age worked out from two such numbers.
 */
#include "account/birthday.h"

#include <gtest/gtest.h>

namespace lawh {
namespace {

TEST(Birthday, TheFormDateIsTheFirstOfTheMonthWithTwoDigits) {
  EXPECT_EQ(formDate(9, "2015"), "01/10/2015");
  // Months count from zero, so 2 is March and 11 is the last valid one.
  EXPECT_EQ(formDate(2, "2015"), "01/03/2015");
  EXPECT_EQ(formDate(0, "2020"), "01/01/2020");
}

TEST(Birthday, TheBirthdayNumberIsYearMonthAndTwoZeros) {
  EXPECT_EQ(birthdayNumber("2015", 9), 20151000);
  EXPECT_EQ(birthdayNumber("2015", 2), 20150300);
  EXPECT_EQ(birthdayNumber("15", 2), std::nullopt);
  EXPECT_EQ(birthdayNumber("year", 2), std::nullopt);
  EXPECT_EQ(birthdayNumber("2015", 12), std::nullopt);
}

TEST(Birthday, AgesAreWholeYearsCountedFromTheMonth) {
  struct Case {
    int birthday, today, age;
  } cases[] = {
      {20151200, 20261217, 11},  // December 2015 on 17 December 2026
      {20160100, 20261217, 10},  // January 2016
      {20161200, 20261130, 9},
      {20260100, 20261217, 0},
  };
  // For 20161200 on 20261130 the difference is 99930, which holds nine whole steps of 10000:
  // December has not come yet, so the age is 9.
  for (const Case& c : cases) EXPECT_EQ(ageInYears(c.birthday, c.today), c.age) << c.birthday;
}

TEST(Birthday, AFormDateReadsBackAsItsBirthdayNumber) {
  EXPECT_EQ(birthdayFromFormDate("01/10/2015"), 20151000);
  EXPECT_EQ(birthdayFromFormDate("1/10/2015"), std::nullopt);
  EXPECT_EQ(birthdayFromFormDate("01/xx/2015"), std::nullopt);
  EXPECT_EQ(birthdayFromFormDate(""), std::nullopt);
}

}  // namespace
}  // namespace lawh
