/*
 * Judges an address in two independent ways: a regular expression over the whole text, and a
 * sign-up test that splits it at "@" and looks only at the local part's length and the domain.
 */
#include "account/email_rules.h"

#include <regex>

#include "platform/app_config.h"

namespace lawh {

namespace {

const std::regex& emailPattern() {
  // Built on the first call and reused, since compiling a regular expression is slow.
  static const std::regex pattern(
      R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.)"
      R"(([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.)"
      R"(([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z]+[\w-]+\.)+[a-zA-Z]{2,4})$)");
  return pattern;
}

constexpr std::size_t kShortestLocalPart = 6;
constexpr std::size_t kLongestLocalPart = 30;

}  // namespace

bool matchesEmailPattern(std::string_view email) {
  return std::regex_match(email.begin(), email.end(), emailPattern());
}

EmailParts splitEmail(std::string_view email) {
  const auto first = email.find('@');
  if (first == std::string_view::npos) return {};
  const auto last = email.rfind('@');
  // With one "@" both positions agree; "a@b@c" gives local "a@b" and domain "b@c".
  return {std::string(email.substr(0, last)), std::string(email.substr(first + 1))};
}

bool isSendableSignUpEmail(std::string_view email, const AppConfig& config) {
  const EmailParts parts = splitEmail(email);
  const std::size_t length = parts.local.size();
  // Text without an "@" has length 0 and fails before the domain is looked up.
  return length >= kShortestLocalPart && length <= kLongestLocalPart && config.allowsMailDomain(parts.domain);
}

}  // namespace lawh
