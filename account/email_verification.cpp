/*
 * Sends the typed code and address, sorts the raw answer into one of three outcomes, and shows
 * each as a message and a switch of pop-ups. The sorting works on text alone and touches no
 * control. Both fields are read before the wait, so typing during the request does not change what
 * was sent.
 */
#include "account/email_verification.h"

#include "account/account_client.h"
#include "account/backslash_escapes.h"
#include "account/form_controls.h"
#include "account/records/activation_records.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/set_active.h"

namespace lawh {

namespace {

using namespace form_controls;

constexpr std::string_view kActivated = "تم تفعيل هذا الحساب";
constexpr std::string_view kOtherCodeRefusal = "رمز تفعيل خاطئ ولايمكن تفعيل هذا الحساب";
constexpr std::string_view kSuccessStart = R"({"status": 1)";
// An edit that changes the prefix's length, such as dropping the space, stops the build here.
static_assert(kSuccessStart.size() == 12);

}  // namespace

ActivationOutcome activationOutcome(std::string_view answerBody) {
  // Both comparisons expect plain quotes, so the escapes must be undone first.
  const std::string text = unescapeBackslashes(answerBody);
  if (text.starts_with(kSuccessStart)) return ActivationOutcome::Activated;
  const std::string wrongCode =
      R"({"status": -1, "message": ")" + std::string(records::kWrongActivationCodeMessage) + R"("})";
  // Equality covers the whole text: an extra field or different spacing makes the answer Refused.
  return text == wrongCode ? ActivationOutcome::WrongCode : ActivationOutcome::Refused;
}

void EmailVerification::SendCode() {
  request_ = startRoutine(sendCode(), "SendCode");
}

Routine EmailVerification::sendCode() {
  AccountClient* client = AccountClient::of(engine());
  if (!client) co_return;
  const records::ActivationForm form{textOf(Code), textOf(User_email)};
  auto request = client->postVerification("/API/demo_user_activate/", records::toForm(form));
  co_await request;
  // The message and pop-ups stay as they were.
  if (!request->ok()) co_return;  // the HTTP layer has logged it
  switch (activationOutcome(request->body())) {
    case ActivationOutcome::Activated:
      showText(info_txt, kActivated);
      setActive(pop_done, true);
      setActive(pop_verification, false);
      // Only success swaps these two buttons; it returns by itself because the shared ending below
      // leaves them alone.
      setActive(okey_btn, false);
      setActive(verification_btn, true);
      co_return;
    case ActivationOutcome::WrongCode:
      showText(info_txt, records::kWrongActivationCodeMessage);
      break;
    case ActivationOutcome::Refused:
      showText(info_txt, kOtherCodeRefusal);
      break;
  }
  // Both refusals end here, with the result pop-up in place of the code pop-up.
  setActive(pop_done, true);
  setActive(pop_verification, false);
}

void EmailVerification::close_menu() {
  setActive(Registration_menu, false);
  setActive(pop_done, false);
  setActive(login_menu, true);
}

}  // namespace lawh
