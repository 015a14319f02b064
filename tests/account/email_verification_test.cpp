/*
 * Checks how the answer to an activation code is judged and what the pop-up then shows. The answer
 * is compared as text and not parsed as JSON, so spacing decides the outcome. The pop-up sends the
 * code with the address and, once an HTTP success arrives, swaps its panels, sets the message and
 * shows either the retry button or the way to sign in.
 */
#include "account/email_verification.h"

#include <gtest/gtest.h>

#include "account/records/activation_records.h"
#include "engine/controls/input_field.h"
#include "engine/controls/text.h"
#include "support/account_test.h"

namespace lawh {
namespace {

TEST(ActivationOutcome, SucceedsOnTheFirstTwelveCharactersAndTellsTheWrongCodeRefusalApart) {
  struct Case {
    const char* body;
    ActivationOutcome outcome;
  } cases[] = {
      {R"({"status": 1, "message": "تم"})", ActivationOutcome::Activated},
      {R"({"status": 10, "message": "whatever follows"})", ActivationOutcome::Activated},
      {R"({"status": 1)", ActivationOutcome::Activated},
      {R"({\"status\": 1})", ActivationOutcome::Activated},
      {R"({"status":1, "message": "no space after the colon"})", ActivationOutcome::Refused},
      {R"( {"status": 1})", ActivationOutcome::Refused},
      {R"({"status": -1, "message": "كود تفعيل خاطئ ولايمكن تفعيل هذا الحساب"})",
       ActivationOutcome::WrongCode},
      {R"({"status": -1, "message": "\u0643\u0648\u062f \u062a\u0641\u0639\u064a\u0644 \u062e\u0627\u0637\u0626 )"
       R"(\u0648\u0644\u0627\u064a\u0645\u0643\u0646 \u062a\u0641\u0639\u064a\u0644 \u0647\u0630\u0627 )"
       R"(\u0627\u0644\u062d\u0633\u0627\u0628"})",
       ActivationOutcome::WrongCode},
      {R"({"status": -1, "message": "كود تفعيل خاطئ ولايمكن تفعيل هذا الحساب"} )",
       ActivationOutcome::Refused},
      {R"({"status":-1,"message":"كود تفعيل خاطئ ولايمكن تفعيل هذا الحساب"})", ActivationOutcome::Refused},
      {R"({"status": 0, "message": "too many attempts"})", ActivationOutcome::Refused},
      {"", ActivationOutcome::Refused},
  };
  for (const Case& c : cases) EXPECT_EQ(activationOutcome(c.body), c.outcome) << c.body;
}

class EmailVerificationTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    // Panels start as they are while a code is being typed: the code panel, the registration menu
    // and okey_btn are shown, the rest hidden. The tests can then see each switch.
    startScene([this](Object& o) {
      Scene& scene = o.scene();
      auto panel = [&](const char* name, bool shown) {
        Object& p = scene.create(name);
        p.setActive(shown);
        return Ref<Object>(p);
      };
      popUp = &o.add<EmailVerification>();
      popUp->User_email = scene.create("User_email").add<InputField>();
      popUp->Code = scene.create("Code").add<InputField>();
      popUp->info_txt = scene.create("info_txt").add<Text>();
      popUp->pop_done = panel("pop_done", false);
      popUp->pop_verification = panel("pop_verification", true);
      popUp->Registration_menu = panel("Registration_menu", true);
      popUp->login_menu = panel("login_menu", false);
      popUp->okey_btn = panel("okey_btn", true);
      popUp->verification_btn = panel("verification_btn", false);
    });
  }
  // Sends one code and steps until the request has ended, so callers check the finished state. A
  // failed ASSERT leaves only this helper, and the calling test goes on.
  void send(const std::string& answer, int status = 200) {
    server.reply("/API/demo_user_activate/", {status, answer});
    popUp->User_email->setText("parent@gmail.com");
    popUp->Code->setText("123456");
    popUp->SendCode();
    ASSERT_TRUE(run.stepUntil([&] { return !popUp->requestRunning(); }, 200000));
  }
  // Takes the text handed over for typing out if there is one, otherwise the plain text, so the
  // checks don't depend on how far the typing has come.
  std::string info() const {
    const std::string* typed = popUp->info_txt->typedText();
    return typed ? *typed : popUp->info_txt->text;
  }
  bool shown(const Ref<Object>& o) const { return o->activeSelf(); }

  EmailVerification* popUp = nullptr;
};

TEST_F(EmailVerificationTest, ACodeTheServerTakesShowsTheActivationAndTheWayToSignIn) {
  send(R"({"status": 1, "message": "ok"})");
  ASSERT_EQ(server.received().size(), 1u);
  EXPECT_EQ(server.received()[0].path, "/API/demo_user_activate/");
  // The code travels as token, ahead of the address, whose @ is encoded as %40.
  EXPECT_EQ(server.received()[0].body, "token=123456&email=parent%40gmail.com");
  EXPECT_EQ(info(), "تم تفعيل هذا الحساب");
  EXPECT_TRUE(shown(popUp->pop_done));
  EXPECT_FALSE(shown(popUp->pop_verification));
  EXPECT_FALSE(shown(popUp->okey_btn));
  EXPECT_TRUE(shown(popUp->verification_btn));

  // After a success, closing leads from registration to the sign-in menu.
  popUp->close_menu();
  EXPECT_FALSE(shown(popUp->Registration_menu));
  EXPECT_FALSE(shown(popUp->pop_done));
  EXPECT_TRUE(shown(popUp->login_menu));
}

TEST_F(EmailVerificationTest, AStatusOfTenPassesAsTheFirstTwelveCharactersMatch) {
  send(R"({"status": 10, "message": "anything"})");
  EXPECT_EQ(info(), "تم تفعيل هذا الحساب");
  EXPECT_TRUE(shown(popUp->verification_btn));
}

TEST_F(EmailVerificationTest, ARefusedCodeSaysWhichRefusalItWasAndKeepsTheRetryButton) {
  // The first answer is the server's wrong-code text. The second has status 1 but no space before
  // it, so it counts as a refusal of the other kind. The two messages differ only in their first
  // word.
  struct Case {
    std::string answer;
    const char* info;
  } cases[] = {
      {records::activationAnswerText(-1, records::kWrongActivationCodeMessage),
       "كود تفعيل خاطئ ولايمكن تفعيل هذا الحساب"},
      {R"({"status":1})", "رمز تفعيل خاطئ ولايمكن تفعيل هذا الحساب"},
  };
  for (const Case& c : cases) {
    // The case before leaves pop_done open and pop_verification closed; without this reset the
    // checks below would pass by themselves.
    popUp->pop_done->setActive(false);
    popUp->pop_verification->setActive(true);
    send(c.answer);
    EXPECT_EQ(info(), c.info) << c.answer;
    EXPECT_TRUE(shown(popUp->pop_done)) << c.answer;
    EXPECT_FALSE(shown(popUp->pop_verification)) << c.answer;
    EXPECT_TRUE(shown(popUp->okey_btn)) << c.answer;
    EXPECT_FALSE(shown(popUp->verification_btn)) << c.answer;
  }
}

TEST_F(EmailVerificationTest, AFailedRequestIsOnlyLogged) {
  // The body alone would activate the account, so this shows that the HTTP status is looked at
  // first. The user stays on the code panel with no message.
  send(R"({"status": 1})", 500);
  EXPECT_EQ(info(), "");
  EXPECT_FALSE(shown(popUp->pop_done));
  EXPECT_TRUE(shown(popUp->pop_verification));
  EXPECT_TRUE(run.engine().log().contains("500"));
}

}  // namespace
}  // namespace lawh
