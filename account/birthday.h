#pragma once

// Birth dates of the account forms. A child's birth month and year are sent as "01/MM/YYYY" and kept as
// the number YYYYMM00; an age is the whole years between that number and a day written YYYYMMDD.

#include <optional>
#include <string>
#include <string_view>

namespace lawh {

// monthIndex 0 is January: formDate(9, "2015") == "01/10/2015".
std::string formDate(int monthIndex, std::string_view yearText);
// birthdayNumber("2015", 9) == 20151000; nullopt when the year is not four digits.
std::optional<int> birthdayNumber(std::string_view yearText, int monthIndex);
// The birthday number of a form date "DD/MM/YYYY"; nullopt for any other text.
std::optional<int> birthdayFromFormDate(std::string_view date);
// Whole years from `birthday` (YYYYMM00) to `today` (YYYYMMDD), truncated.
int ageInYears(int birthday, int today);
// The device's local date as YYYYMMDD; the app's scenes hand it to the account screens.
int localToday();

}  // namespace lawh
