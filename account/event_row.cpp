#include "account/event_row.h"

#include "engine/controls/text.h"
#include "platform/arabic_display.h"

namespace lawh {

namespace {

// "a - b", "a" when b is empty or the same, "" when both are.
std::string span(const std::string& from, const std::string& to) {
  if (from.empty()) return to;
  return to.empty() || to == from ? from : from + " - " + to;
}

void showLine(const Ref<Text>& field, std::string_view label, const std::string& value) {
  if (field) showArabic(*field, value.empty() ? std::string() : std::string(label) + value);
}

}  // namespace

std::string eventWhenText(const records::EventFields& event) {
  const std::string days = span(event.date_from, event.date_to);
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
