#include "account/event_row.h"

#include <algorithm>

#include "engine/controls/text.h"
#include "platform/arabic_display.h"

namespace lawh {

namespace {

// "a - b", "a" when b is empty or the same, "" when both are.
std::string span(const std::string& from, const std::string& to) {
  if (from.empty()) return to;
  return to.empty() || to == from ? from : from + " - " + to;
}

bool isDigits(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// "2026-04-01" reads "01/04/2026", day first, as dates are written for these parents (and a run of
// digits joined by "/" keeps its order inside right-to-left text); any other text stays as it is.
std::string readableDate(const std::string& date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' ||
      !isDigits(date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2)))
    return date;
  return date.substr(8, 2) + "/" + date.substr(5, 2) + "/" + date.substr(0, 4);
}

void showLine(const Ref<Text>& field, std::string_view label, const std::string& value) {
  if (field) showArabic(*field, value.empty() ? std::string() : std::string(label) + value);
}

}  // namespace

std::string eventWhenText(const records::EventFields& event) {
  const std::string days = span(readableDate(event.date_from), readableDate(event.date_to));
  const std::string hours = span(event.time_from, event.time_to);
  if (days.empty() || hours.empty()) return days + hours;
  return days + "  " + hours;
}

void EventRow::show(const records::EventFields& event) {
  if (Title) showArabic(*Title, event.Title);
  showLine(When, "الموعد: ", eventWhenText(event));
  showLine(Place, "المكان: ", event.location);
}

}  // namespace lawh
