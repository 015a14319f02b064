#pragma once

// The e-mail rules of the account forms: the address pattern both forms check, and the narrower test the
// sign-up applies before it sends anything (a local part of 6 to 30 characters, one of the configured
// mail domains, compared exactly).

#include <string>
#include <string_view>

namespace lawh {

struct AppConfig;

// The whole text matches the address pattern (letters, digits, "_", "-", dots; a domain name or an
// IPv4 address after the "@").
bool matchesEmailPattern(std::string_view email);

struct EmailParts {
  std::string local;   // before the last "@"
  std::string domain;  // after the first "@"
};
// Without an "@" both parts are empty.
EmailParts splitEmail(std::string_view email);

// Local part of 6 to 30 characters and a domain the configuration allows (exact, case-sensitive).
bool isSendableSignUpEmail(std::string_view email, const AppConfig& config);

}  // namespace lawh
