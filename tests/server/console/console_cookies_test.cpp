/*
 * Checks how the console reads a cookie out of a request header, writes one for an answer, and
 * ties a form token to a session. The token is derived from the server's secret and the session,
 * so it can be checked by deriving it again.
 */
#include "server/console/console_cookies.h"

#include <gtest/gtest.h>

#include "server/console/form_token.h"

namespace lawh::server {
namespace {

TEST(CookieValue, FindsTheNamedCookieAmongOthers) {
  struct Case {
    const char* header;
    const char* value;
  };
  // The name must match whole, so a longer name that starts or ends with it is passed over. Spaces
  // around the value are dropped, and of two cookies with the same name the first wins.
  for (auto c : {Case{"lawh_school=abc", "abc"}, Case{"a=1; lawh_school=abc; b=2", "abc"},
                 Case{"lawh_school_form=x; lawh_school=abc", "abc"}, Case{"xlawh_school=abc", ""},
                 Case{"lawh_school", ""}, Case{"", ""}, Case{"a=1;lawh_school= abc ", "abc"},
                 Case{"lawh_school=first; lawh_school=second", "first"}}) {
    EXPECT_EQ(cookieValue(c.header, "lawh_school"), c.value) << c.header;
  }
}

TEST(SetCookie, IsHttpOnlyStrictScopedAndRemovable) {
  EXPECT_EQ(setCookie("lawh_school", "abc", false),
            "lawh_school=abc; Path=/school/; HttpOnly; SameSite=Strict");
  EXPECT_EQ(setCookie("lawh_school", "abc", true),
            "lawh_school=abc; Path=/school/; HttpOnly; SameSite=Strict; Secure");
  // An empty value means removal, which is why Max-Age=0 is added.
  EXPECT_EQ(setCookie("lawh_school", "", false),
            "lawh_school=; Path=/school/; HttpOnly; SameSite=Strict; Max-Age=0");
}

TEST(FormToken, BelongsToOneSessionUnderOneSecret) {
  const std::string secret(32, 's');
  const std::string session(64, 'a');
  std::string token = formToken(secret, session);
  EXPECT_EQ(token.size(), 64u);
  EXPECT_TRUE(formTokenMatches(secret, session, token));
  EXPECT_FALSE(formTokenMatches(secret, std::string(64, 'b'), token)) << "another session";
  EXPECT_FALSE(formTokenMatches(std::string(32, 't'), session, token)) << "another server's secret";
  EXPECT_FALSE(formTokenMatches(secret, session, ""));
  // Without a session no token is good, not even the one derived from the empty session.
  EXPECT_FALSE(formTokenMatches(secret, "", formToken(secret, "")));
  EXPECT_FALSE(formTokenMatches(secret, session, token.substr(0, 63)));
}

}  // namespace
}  // namespace lawh::server
