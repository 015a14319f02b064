/*
 * Follows a teacher's session from the sign-in form to its end by sign-out, replacement or expiry.
 * A sign-in needs the token and the cookie that the form page hands out, so a visitor fetches that
 * page before posting. Success sets a session cookie that later pages require. Time is moved
 * through the test server's clock, so waits of hours or seconds pass at once.
 */
#include <gtest/gtest.h>

#include "school_console_fixture.h"

namespace lawh::server::testing {
namespace {

using namespace std::chrono_literals;

class ConsoleSignIn : public SchoolConsoleTest {};

TEST_F(ConsoleSignIn, PagesWithoutASessionSendToTheSignInPage) {
  ConsoleVisitor v = visitor();
  // The redirect comes before any look at the query, so it is the same whether or not child 1
  // exists.
  for (const char* path : {"/school/", "/school/student/?id=1", "/school/events/", "/school/export/"}) {
    PageAnswer page = v.get(path);
    EXPECT_EQ(page.status, 303) << path;
    EXPECT_EQ(page.header("Location"), "/school/sign-in/") << path;
  }
}

TEST_F(ConsoleSignIn, TheSessionCookieIsHttpOnlyStrictAndScopedToTheConsole) {
  ConsoleVisitor v = visitor();
  v.get("/school/sign-in/");
  // The address was stored in lower case, so this also shows that case in the e-mail does not
  // matter.
  PageAnswer signed_in =
      v.submit("/school/sign-in/", {{"email", "MONA@alnoor.school"}, {"password", kTeacherPassword}});
  ASSERT_EQ(signed_in.status, 303);
  EXPECT_EQ(signed_in.header("Location"), "/school/");
  std::string session;
  for (const auto& [name, value] : signed_in.headers)
    if (name == "Set-Cookie" && value.rfind("lawh_school=", 0) == 0) session = value;
  EXPECT_EQ(session, "lawh_school=" + v.cookie("lawh_school") + "; Path=/school/; HttpOnly; SameSite=Strict");
  EXPECT_EQ(v.cookie("lawh_school_form"), "") << "the sign-in form's cookie is removed";
  EXPECT_EQ(v.get("/school/").status, 200);
}

TEST_F(ConsoleSignIn, ASessionLivesTwelveHoursFromItsLastUse) {
  ConsoleVisitor v = teacher();
  // Two steps of 11 hours make 22, past the 12-hour limit, so the second page opens only if the
  // first renewed the session. Then exactly 12 hours without use is already too long.
  server.clock().advance(11h);
  EXPECT_EQ(v.get("/school/").status, 200);
  server.clock().advance(11h);
  EXPECT_EQ(v.get("/school/").status, 200) << "each use renews the session";
  server.clock().advance(12h);
  EXPECT_EQ(v.get("/school/").status, 303);
  // Turning the clock back would revive a session that was only compared with the time. It stays
  // shut because the expired session was removed.
  server.clock().advance(-12h);
  EXPECT_EQ(v.get("/school/").status, 303) << "an expired session is gone, not only refused";
}

TEST_F(ConsoleSignIn, SigningOutEndsTheSessionForEveryCopyOfItsCookie) {
  ConsoleVisitor v = teacher();
  ConsoleVisitor copy = visitor();
  // The copy shares nothing but the cookie's value, so its refusal after sign-out shows the
  // session ended on the server, not just in one browser.
  copy.setCookie("lawh_school", v.cookie("lawh_school"));
  ASSERT_EQ(copy.get("/school/").status, 200);
  PageAnswer out = v.submit("/school/sign-out/", {});
  EXPECT_EQ(out.status, 303);
  EXPECT_EQ(out.header("Location"), "/school/sign-in/");
  EXPECT_EQ(copy.get("/school/").status, 303);
}

TEST_F(ConsoleSignIn, EachSignInGetsANewSessionAndDropsTheOneItBrought) {
  ConsoleVisitor earlier = teacher();
  ConsoleVisitor v = visitor();
  v.get("/school/sign-in/");
  // The new visitor arrives with a live session's cookie. Signing in must not keep that value, or
  // someone who knew it beforehand would share the new session.
  v.setCookie("lawh_school", earlier.cookie("lawh_school"));
  ASSERT_EQ(
      v.submit("/school/sign-in/", {{"email", "mona@alnoor.school"}, {"password", kTeacherPassword}}).status,
      303);
  EXPECT_NE(v.cookie("lawh_school"), earlier.cookie("lawh_school"));
  EXPECT_EQ(v.get("/school/").status, 200);
  EXPECT_EQ(earlier.get("/school/").status, 303);
}

TEST_F(ConsoleSignIn, WrongPasswordsAndParentsAccountsDoNotOpenIt) {
  struct Case {
    const char* email;
    const char* password;
  };
  // A wrong password, an unknown address and a parent's account all get the same page and message,
  // so the answer does not tell which addresses belong to staff.
  for (auto c : {Case{"mona@alnoor.school", "wrong-password"}, Case{"nobody@alnoor.school", kTeacherPassword},
                 Case{"sara.parent@gmail.com", "secret-123"}}) {
    ConsoleVisitor v = visitor();
    PageAnswer page = v.signIn(c.email, c.password);
    EXPECT_EQ(page.status, 200) << c.email;
    EXPECT_NE(page.body.find("غير صحيحة"), std::string::npos) << c.email;
    EXPECT_EQ(v.cookie("lawh_school"), "") << c.email;
  }
}

TEST_F(ConsoleSignIn, WrongPasswordsAreSlowedAsTheAppsSignInIs) {
  ConsoleVisitor v = visitor();
  // The first three failures are answered at once; the wait begins with the fourth attempt.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(v.signIn("mona@alnoor.school", "wrong-password").status, 200);
  PageAnswer held = v.signIn("mona@alnoor.school", kTeacherPassword);
  EXPECT_EQ(held.status, 429) << "even the right password waits after the free failures";
  EXPECT_EQ(held.header("Retry-After"), "2");
  EXPECT_EQ(teacher("karim@alamal.school").get("/school/").status, 200) << "another teacher is not held";
  // Exactly the announced 2 seconds are enough, so Retry-After can be followed to the letter.
  server.clock().advance(2s);
  EXPECT_EQ(v.signIn("mona@alnoor.school", kTeacherPassword).status, 303);
}

TEST_F(ConsoleSignIn, ASignInPostedWithoutTheFormsCookieIsRefused) {
  ConsoleVisitor v = visitor();
  v.get("/school/sign-in/");
  // The token is genuine, but it was issued along with a cookie that the second visitor does not
  // have. The token alone must not be enough.
  std::string token = v.formToken();
  ConsoleVisitor other_site = visitor();
  PageAnswer page = other_site.post(
      "/school/sign-in/",
      {{"email", "mona@alnoor.school"}, {"password", kTeacherPassword}, {"form_token", token}});
  EXPECT_EQ(page.status, 403);
  EXPECT_EQ(other_site.cookie("lawh_school"), "");
}

TEST(ConsoleCookies, AreSecureWhenTheServerIsReachedOverHttps) {
  // Only the public address is https; the test still talks to the server directly. The Secure mark
  // therefore follows the setting, not the connection.
  TestServer server([](ServerSettings& s) { s.public_url = "https://lawh.example"; });
  Id school = server.storage().createSchool("مدرسة النور", "now");
  StaffMember staff{0, school, "mona@alnoor.school",
                    PasswordHasher(PasswordCost::minimum()).hash(kTeacherPassword), ""};
  ASSERT_TRUE(server.storage().addStaff(staff, "now"));
  ConsoleVisitor v(server.client().baseUrl());
  PageAnswer form = v.get("/school/sign-in/");
  EXPECT_NE(form.header("Set-Cookie").find("; Secure"), std::string::npos);
  PageAnswer signed_in =
      v.submit("/school/sign-in/", {{"email", staff.email}, {"password", kTeacherPassword}});
  ASSERT_EQ(signed_in.status, 303);
  // Looks at each cookie in the answer, which includes the one that removes the form's cookie as
  // well as the new session.
  for (const auto& [name, value] : signed_in.headers)
    if (name == "Set-Cookie") {
      EXPECT_NE(value.find("; Secure"), std::string::npos) << value;
    }
}

}  // namespace
}  // namespace lawh::server::testing
