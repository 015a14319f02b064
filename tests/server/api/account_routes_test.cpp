/*
 * These tests drive the account endpoints over HTTP against a live TestServer: sign-up, sign-in,
 * user info, activation, password reset and the limits on failed tries. GoogleTest builds a fresh
 * fixture for each test, so each one starts with its own server. A test usually signs a family up,
 * posts a form, then judges the outcome by the answer, by server.storage() or by server.mails().
 * Codes travel from a mail into the next request, and expiry is reached by moving server.clock(),
 * not by waiting.
 */
#include <gtest/gtest.h>

#include "account/records/activation_records.h"
#include "account/records/sign_records.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

using records::SignInAnswer;
using records::SignUpAnswer;
using records::UserInfoAnswer;

class AccountRoutes : public ::testing::Test {
 protected:
  TestServer server;
  // Bound to an object obtained from server, so server has to stay declared above it: members are
  // initialised in declaration order.
  const ApiClient& client = server.client();
};

TEST_F(AccountRoutes, SignUpThenSignInReturnsATokenThatOpensTheUserInfo) {
  auto signed_up =
      client.post("/api/Sign-up/", signupForm("parent.one@gmail.com", "secret-123", "سارة", "علي"));
  // The HTTP status and the status inside the body are separate signals. A refused sign-in also
  // answers 200, with 0 in the body, so both have to be checked.
  ASSERT_EQ(signed_up.status, 200);
  EXPECT_EQ(signed_up.as<SignUpAnswer>().status, 1);

  auto signed_in = client.post("/api/Sign-in/",
                               records::toForm(records::SignInForm{"parent.one@gmail.com", "secret-123"}));
  auto model = signed_in.as<SignInAnswer>();
  ASSERT_EQ(model.status, 1);
  EXPECT_EQ(model.token.size(), 64u);  // 256 bits in hex

  auto info = client.get("/api/userinfo/", model.token).as<UserInfoAnswer>();
  EXPECT_EQ(info.status, 1);
  EXPECT_GT(info.user_id, 0);
  EXPECT_EQ(info.user_email, "parent.one@gmail.com");
  // first_name holds the fourth argument given to signupForm, not "سارة", the third.
  EXPECT_EQ(info.first_name, "علي");
  EXPECT_EQ(info.gender, "female");
}

TEST_F(AccountRoutes, EachSignInGetsItsOwnTokenAndTheDatabaseHoldsNoneOfThem) {
  Family family = makeFamily(server, "parent.two@gmail.com");
  // A second sign-in while the first token is still in use. Both tokens must open the user info
  // below, so signing in again may not end the earlier session.
  std::string second = signIn(server, family.email, family.password);
  EXPECT_NE(second, family.token);
  EXPECT_EQ(client.get("/api/userinfo/", family.token).status, 200);
  EXPECT_EQ(client.get("/api/userinfo/", second).status, 200);
  // The raw token finds no account here although it has just opened the user info, so the server
  // has to transform a token before it looks it up.
  EXPECT_FALSE(server.storage().accountForToken(family.token).has_value());  // stored as a hash only
}

TEST_F(AccountRoutes, ASecondSignUpWithTheSameEmailInAnyCaseIsRefusedWithArabicMessage) {
  makeFamily(server, "parent.three@gmail.com");
  // The address differs from the stored one only in the case of two letters, and the password
  // differs too, so the address alone must cause the refusal.
  auto again =
      client.post("/api/Sign-up/", signupForm("Parent.Three@gmail.com", "other-pass-1")).as<SignUpAnswer>();
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.message, "البريد الإلكتروني مستخدم من قبل");
}

TEST_F(AccountRoutes, PasswordsAreStoredAsArgon2idHashes) {
  makeFamily(server, "parent.four@gmail.com", "secret-123");
  auto account = server.storage().accountByEmail("parent.four@gmail.com");
  ASSERT_TRUE(account.has_value());
  // rfind with position 0 can match only at the very start, so 0 means the hash begins with this
  // prefix.
  EXPECT_EQ(account->password_hash.rfind("$argon2id$", 0), 0u);
  EXPECT_EQ(account->password_hash.find("secret-123"), std::string::npos);
}

TEST_F(AccountRoutes, AWrongPasswordIsRefusedWithStatusZeroAndTheServersMessage) {
  makeFamily(server, "parent.five@gmail.com");
  auto refused = client.post("/api/Sign-in/",
                             records::toForm(records::SignInForm{"parent.five@gmail.com", "wrong-pass"}));
  EXPECT_EQ(refused.status, 200);
  auto model = refused.as<SignInAnswer>();
  EXPECT_EQ(model.status, 0);
  EXPECT_TRUE(model.token.empty());
  EXPECT_EQ(model.message, "البريد الإلكتروني أو كلمة المرور غير صحيحة");
}

TEST_F(AccountRoutes, AShortPasswordIsRefusedAtSignUp) {
  // Seven characters, one fewer than would make eight.
  auto refused =
      client.post("/api/Sign-up/", signupForm("parent.six@gmail.com", "1234567")).as<SignUpAnswer>();
  EXPECT_EQ(refused.status, 0);
  // signIn gives an empty string when it gets no token, which shows that the refused sign-up left
  // no account that can be used.
  EXPECT_EQ(signIn(server, "parent.six@gmail.com", "1234567"), "");
}

TEST_F(AccountRoutes, UserInfoWithoutAValidTokenIsRefused) {
  // No token at all, and one with the length of a real token that was never issued: the right
  // shape must not be enough.
  for (const std::string& token : {std::string(), std::string(64, 'a')}) {
    auto answer = client.get("/api/userinfo/", token);
    EXPECT_EQ(answer.status, 401) << token;
    EXPECT_EQ(answer.as<UserInfoAnswer>().status, 0);
  }
}

TEST_F(AccountRoutes, ActivationCodeFromTheOutboxActivatesTheAccountOnce) {
  makeFamily(server, "parent.seven@gmail.com");
  auto mails = server.mails();
  // The sign-up inside makeFamily sends exactly one mail. ASSERT stops the test before mails[0] is
  // read from an empty list.
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_NE(mails[0].find("To: parent.seven@gmail.com\r\n"), std::string::npos);
  std::string code = activationCodeIn(mails[0]);
  ASSERT_EQ(code.size(), 6u);

  auto answer = client.post("/API/demo_user_activate/",
                            records::toForm(records::ActivationForm{code, "parent.seven@gmail.com"}));
  EXPECT_EQ(answer.status, 200);
  // The first 12 characters are compared as raw text, including the space after the colon, so a
  // change in JSON spacing fails here even if the values stay the same.
  EXPECT_EQ(answer.body.substr(0, 12), R"({"status": 1)");
  EXPECT_TRUE(server.storage().accountByEmail("parent.seven@gmail.com")->active);

  // The same code and address again: a code that has been used gets the same answer as a wrong
  // one.
  auto reused = client.post("/API/demo_user_activate/",
                            records::toForm(records::ActivationForm{code, "parent.seven@gmail.com"}));
  EXPECT_EQ(reused.body, R"({"status": -1, "message": "كود تفعيل خاطئ ولايمكن تفعيل هذا الحساب"})");
}

TEST_F(AccountRoutes, AWrongActivationCodeGetsTheExactRefusalText) {
  makeFamily(server, "parent.eight@gmail.com");
  std::string code = activationCodeIn(server.mails().at(0));
  // Picks a code sure to differ from the real one: "000000", or "111111" in case the real code
  // happens to be "000000".
  std::string wrong = code == "000000" ? "111111" : "000000";
  // A wrong code for a real address, the real code for an unknown address, and an empty code. The
  // three answers must be identical, so the text does not tell which half was wrong.
  for (const auto& [token, email] : std::vector<std::pair<std::string, std::string>>{
           {wrong, "parent.eight@gmail.com"}, {code, "nobody@gmail.com"}, {"", "parent.eight@gmail.com"}}) {
    auto answer =
        client.post("/API/demo_user_activate/", records::toForm(records::ActivationForm{token, email}));
    EXPECT_EQ(answer.body, R"({"status": -1, "message": "كود تفعيل خاطئ ولايمكن تفعيل هذا الحساب"})")
        << email;
  }
  // The real code was posted above with another address, and that must not have activated its
  // owner.
  EXPECT_FALSE(server.storage().accountByEmail("parent.eight@gmail.com")->active);
}

TEST_F(AccountRoutes, PasswordResetMailsALinkWhosePageSetsANewPassword) {
  makeFamily(server, "parent.nine@gmail.com", "old-secret-1");
  auto answer = client.post("/api/resetPassword/",
                            records::toForm(records::ResetPasswordForm{"parent.nine@gmail.com"}));
  EXPECT_EQ(answer.as<UserInfoAnswer>().status, 1);
  auto mails = server.mails();
  ASSERT_EQ(mails.size(), 2u);  // activation, then reset
  std::string code = resetCodeIn(mails[1]);
  // A reset code has 64 characters where an activation code has 6.
  ASSERT_EQ(code.size(), 64u);
  EXPECT_NE(mails[1].find(client.baseUrl() + "/reset-password/?code=" + code), std::string::npos);

  // Opening the page must not use the code up, because the POST below sends the same one.
  auto page = client.get("/reset-password/?code=" + code);
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("name=\"password\""), std::string::npos);

  auto set = client.post("/reset-password/", {{"code", code}, {"password", "new-secret-2"}});
  EXPECT_EQ(set.status, 200);
  // The new password replaces the old one, which must stop working at once.
  EXPECT_EQ(signIn(server, "parent.nine@gmail.com", "old-secret-1"), "");
  EXPECT_NE(signIn(server, "parent.nine@gmail.com", "new-secret-2"), "");

  // The code worked once. The second try must fail and must also leave the password as it was,
  // hence the sign-in check after the status.
  auto reused = client.post("/reset-password/", {{"code", code}, {"password", "third-secret-3"}});
  EXPECT_EQ(reused.status, 400);
  EXPECT_EQ(signIn(server, "parent.nine@gmail.com", "third-secret-3"), "");
}

TEST_F(AccountRoutes, AResetLinkExpiresAfterAnHour) {
  makeFamily(server, "parent.ten@gmail.com", "old-secret-1");
  client.post("/api/resetPassword/", records::toForm(records::ResetPasswordForm{"parent.ten@gmail.com"}));
  std::string code = resetCodeIn(server.mails().back());
  // Moves the server's clock one minute past the hour, so the test needs no real waiting.
  server.clock().advance(std::chrono::minutes(61));
  EXPECT_EQ(client.post("/reset-password/", {{"code", code}, {"password", "new-secret-2"}}).status, 400);
  // The expired link changed nothing, so the old password still signs in.
  EXPECT_NE(signIn(server, "parent.ten@gmail.com", "old-secret-1"), "");
}

TEST_F(AccountRoutes, ResetForAnUnknownEmailAnswersStatusZeroAndMailsNothing) {
  auto answer =
      client.post("/api/resetPassword/", records::toForm(records::ResetPasswordForm{"nobody@gmail.com"}));
  auto body = answer.as<UserInfoAnswer>();
  EXPECT_EQ(body.status, 0);
  EXPECT_TRUE(server.mails().empty());
}

class SignInLimits : public ::testing::Test {
 protected:
  // Three failures per e-mail and five per address in 15 minutes, with the same numbers for
  // activation codes. The e-mail limit is the lower one, so a test can reach it without touching
  // the address limit.
  TestServer server{[](ServerSettings& s) {
    s.failures_per_email = {3, std::chrono::minutes(15)};
    s.failures_per_address = {5, std::chrono::minutes(15)};
    s.code_failures_per_email = s.failures_per_email;
    s.code_failures_per_address = s.failures_per_address;
  }};
};

TEST_F(SignInLimits, FailedSignInsPerEmailEndIn429UntilTheWindowPasses) {
  Family family = makeFamily(server, "limited@gmail.com", "right-secret");
  for (int i = 0; i < 3; ++i) signIn(server, family.email, "wrong-secret");
  // The right password is sent on purpose: once three failures are counted, even a correct sign-in
  // is turned away.
  auto blocked = server.client().post("/api/Sign-in/",
                                      records::toForm(records::SignInForm{family.email, "right-secret"}));
  EXPECT_EQ(blocked.status, 429);
  EXPECT_EQ(blocked.as<SignInAnswer>().status, 0);

  // Exactly the window's length, not a minute more: the block must be over at the 15-minute mark.
  server.clock().advance(std::chrono::minutes(15));
  EXPECT_NE(signIn(server, family.email, "right-secret"), "");
}

TEST_F(SignInLimits, FailedSignInsFromOneAddressBlockEveryEmailFromIt) {
  Family family = makeFamily(server, "other@gmail.com", "right-secret");
  // Five different addresses, guess0 to guess4, fail once each. None reaches the e-mail limit of
  // 3, so only the count for the client's address, now 5, can block the family below.
  for (int i = 0; i < 5; ++i) signIn(server, "guess" + std::to_string(i) + "@gmail.com", "wrong-secret");
  auto blocked = server.client().post("/api/Sign-in/",
                                      records::toForm(records::SignInForm{family.email, "right-secret"}));
  EXPECT_EQ(blocked.status, 429);
}

TEST_F(SignInLimits, WrongActivationCodesAreLimitedToo) {
  makeFamily(server, "coded@gmail.com");
  std::string code = activationCodeIn(server.mails().at(0));
  std::string wrong = code == "000000" ? "111111" : "000000";
  for (int i = 0; i < 3; ++i)
    server.client().post("/API/demo_user_activate/",
                         records::toForm(records::ActivationForm{wrong, "coded@gmail.com"}));
  // The fourth try carries the real code and still gets 429, and the account stays inactive.
  auto blocked = server.client().post("/API/demo_user_activate/",
                                      records::toForm(records::ActivationForm{code, "coded@gmail.com"}));
  EXPECT_EQ(blocked.status, 429);
  EXPECT_FALSE(server.storage().accountByEmail("coded@gmail.com")->active);
}

}  // namespace
}  // namespace lawh::server::testing
