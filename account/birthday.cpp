/*
 * Converts between the forms' date text and a sortable number whose decimal digits are year, month
 * and day, so that an age comes from one subtraction.
 */
#include "account/birthday.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>

namespace lawh {

namespace {

std::string twoDigits(int value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

// An empty text is refused, and the unsigned char parameter keeps bytes above 127 valid for
// isdigit.
bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::string formDate(int monthIndex, std::string_view yearText) {
  return "01/" + twoDigits(monthIndex + 1) + "/" + std::string(yearText);
}

std::optional<int> birthdayNumber(std::string_view yearText, int monthIndex) {
  if (yearText.size() != 4 || !allDigits(yearText) || monthIndex < 0 || monthIndex > 11) return std::nullopt;
  return std::stoi(std::string(yearText)) * 10000 + (monthIndex + 1) * 100;
}

std::optional<int> birthdayFromFormDate(std::string_view date) {
  if (date.size() != 10 || date[2] != '/' || date[5] != '/') return std::nullopt;
  const std::string_view month = date.substr(3, 2);
  if (!allDigits(month)) return std::nullopt;
  // Month "00" becomes index -1, which birthdayNumber refuses. The day's two characters are not
  // looked at.
  return birthdayNumber(date.substr(6), std::stoi(std::string(month)) - 1);
}

int ageInYears(int birthday, int today) {
  // With birthday 20151000, the day 20240915 gives 89915 / 10000 = 8, and 20241001 gives 90001 /
  // 10000 = 9: the age rises on the first of the birth month.
  return (today - birthday) / 10000;
}

int localToday() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace lawh
