/*
 * Checks the two levels of the address rules: a pattern for the general form, and the stricter
 * test for sign-up, which adds the length of the local part and a list of domains. Splitting the
 * address supplies the parts.
 */
#include "account/email_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app_config.h"

namespace lawh {
namespace {

TEST(EmailRules, ThePatternMatchesTheWholeAddressOnly) {
  struct Case {
    const char* email;
    bool matches;
  } cases[] = {
      {"parent@gmail.com", true},     {"first.last@mail.example.org", true},
      {"a@gmail.com", true},          {"ab-c_d@10.0.0.255", true},
      {"parent@gmail", false},        {"parent@@gmail.com", false},
      {" parent@gmail.com", false},   {"parent@gmail.com ", false},
      {"par ent@gmail.com", false},   {"", false},
      {"parent@gmail.comcom", false}, {"ولي@gmail.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(matchesEmailPattern(c.email), c.matches) << c.email;
}

TEST(EmailRules, TheLocalPartIsBeforeTheLastAtAndTheDomainAfterTheFirst) {
  EmailParts parts = splitEmail("a@b@c.com");
  EXPECT_EQ(parts.local, "a@b");
  EXPECT_EQ(parts.domain, "b@c.com");
  // Without an @ the local part is empty rather than the whole text.
  EXPECT_EQ(splitEmail("no-at-sign").local, "");
}

// An address whose local part has `length` letters.
std::string gmailAddress(std::size_t length) {
  std::string email(length, 'a');
  email.append("@gmail.com");
  return email;
}

TEST(EmailRules, SignUpSendsLocalPartsOfSixToThirtyAtAnAllowedDomainWrittenExactly) {
  // The default configuration supplies the allowed domains. They are compared with case, so
  // gmail.com passes and GMAIL.COM doesn't; 6 and 30 letters are the last lengths accepted.
  const AppConfig config;
  struct Case {
    std::string email;
    bool sendable;
  } cases[] = {
      {gmailAddress(5), false},    {gmailAddress(6), true},       {gmailAddress(30), true},
      {gmailAddress(31), false},   {"parent@GMAIL.COM", false},   {"parent@Gmail.com", false},
      {"parent@icloud.com", true}, {"parent@example.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isSendableSignUpEmail(c.email, config), c.sendable) << c.email;
}

}  // namespace
}  // namespace lawh
