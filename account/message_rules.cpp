/*
 * Reads message entries leniently: text that does not parse or is too short gives an empty or
 * partial result instead of an exception.
 */
#include "account/message_rules.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace lawh {

namespace {

constexpr std::size_t kDateChars = 10, kTimeStart = 10, kTimeChars = 6;

std::string_view part(std::string_view text, std::size_t start, std::size_t count) {
  // substr throws when the start lies past the end, hence the test; a count that runs over is cut
  // short.
  return start < text.size() ? text.substr(start, count) : std::string_view();
}

}  // namespace

std::optional<int> messageNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  // "7a" stops before the end and a number too large for int sets the error, so both give nullopt.
  if (text.empty() || error != std::errc() || next != end) return std::nullopt;
  return value;
}

bool isFromUser(const records::MessageEntry& entry, int userId) {
  // nullopt equals no number, so an entry with an unreadable id counts as written by someone else.
  return messageNumber(entry.from_user_id) == userId;
}

bool isUnseenSchoolMessage(const records::MessageEntry& entry, int userId) {
  return entry.isShow == "False" && !isFromUser(entry, userId);
}

std::string rowTimeText(std::string_view date) {
  const std::string_view time = part(date, kTimeStart, kTimeChars);
  const std::string_view day = part(date, 0, kDateChars);
  // "2024-03-05" has nothing from character 10 on, so the day stands alone without the separator.
  if (time.empty()) return std::string(day);
  return std::string(time) + " | " + std::string(day);
}

std::string rowDateText(std::string_view date) {
  return std::string(part(date, 0, kDateChars));
}

std::string localDateTimeText() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  // localtime_r fills the caller's own struct, not a shared static one.
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace lawh
