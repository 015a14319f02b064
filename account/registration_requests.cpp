// The requests of the account forms: sign-up, sign-in, user info and password reset, each one frame
// routine that sends its form, awaits the answer and acts once.
#include "account/account_client.h"
#include "account/account_texts.h"
#include "account/birthday.h"
#include "account/child_profiles.h"
#include "account/content.h"
#include "account/email_rules.h"
#include "account/form_controls.h"
#include "account/profile_panel.h"
#include "account/read_answer.h"
#include "account/records/sign_records.h"
#include "account/registration_system.h"
#include "engine/app_services.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/controls/dropdown.h"
#include "engine/controls/input_field.h"
#include "engine/controls/text.h"
#include "engine/controls/toggle.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/set_active.h"
#include "engine/settings_store.h"
#include "platform/arabic_display.h"
#include "platform/credential_store.h"
#include "shell/settings_keys.h"

namespace lawh {

namespace {

namespace texts = account_texts;
using namespace form_controls;

// Shares one setting with kBoy and kGirl. buildSignUpForm writes 3 first and replaces it with 1 or
// 2 as its last step, so a 3 found later means that a build did not reach its end.
constexpr int kBuildingForm = 3;  // "signup-gender" while a sign-up form is being built
constexpr int kBoy = 1;
constexpr int kGirl = 2;
constexpr std::size_t kShortestPassword = 8;
constexpr float kMessageSeconds = 5;

// Counts characters of UTF-8 text by skipping continuation bytes, those of the form 10xxxxxx.
// "أب1" takes five bytes, D8 A3 D8 A8 31, of which A3 and A8 are skipped, giving 3. A byte count
// would let four Arabic letters pass as a password of eight.
std::size_t codePoints(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

}  // namespace

// Picks the text for a failed request. The server's own message is used just for HTTP status 400
// and above; a lower status, a body that is not a JSON object or an empty message gives the
// fallback.
std::string RegistrationSystem::refusalText(const HttpRequest& request, std::string_view fallback) {
  if (request.status() >= 400) {
    // The false turns off exceptions: a body that is not JSON gives a discarded value, which is
    // not an object and so leads to the fallback.
    nlohmann::json doc = nlohmann::json::parse(request.body(), nullptr, false);
    if (doc.is_object()) {
      const std::string message = records::readText(doc, "message");
      if (!message.empty()) return message;
    }
  }
  return std::string(fallback);
}

// Shows an error in red and plans its removal. A field that is not set is skipped, so callers may
// pass the result of get() unchecked.
void RegistrationSystem::showRed(Text* field, std::string_view message) {
  if (!field) return;
  field->color = Color::red();
  showArabic(*field, message);
  // The timer is named after the field's object, so messages in differently named fields run out
  // independently.
  const std::string name = "clear " + field->object().name();
  cancelInvoke(name);  // a newer message keeps its full 5 s
  // The timer holds a Ref and tests it when it fires, because the text may be gone by then.
  Ref<Text> target(field);
  invoke(name, kMessageSeconds, [target] {
    if (target) showArabic(*target, "");
  });
}

void RegistrationSystem::showIncompleteForm() {
  setActive(Signup_loading, false);
  showRed(textMasSinup.get(), texts::kIncompleteForm);
}

// Checks the form in a fixed order and reports the first failure: names and gender state, e-mail,
// password length, accepted terms. Later branches blank the messages of the checks already passed.
// The routine starts when all of them pass.
void RegistrationSystem::Signup_btn() {
  const std::string email = textOf(Signup_Email);
  if (textOf(Signup_fathername).empty() || textOf(Signup_Username).empty() ||
      engine().settings().getInt(keys::kSignupGender) == kBuildingForm) {
    showIncompleteForm();
  } else if (email.empty() || !matchesEmailPattern(email)) {
    showText(textMas, texts::kEmailLetters);
  } else if (codePoints(textOf(Signup_password)) < kShortestPassword) {
    showText(textMas, "");
    showText(textMasPass, texts::kPasswordTooShort);
  } else if (!togSavePrivecy || !togSavePrivecy->isOn()) {
    showText(textMas, "");
    showText(textMasPass, "");
    showText(textMasPrivcy, texts::kAcceptTerms);
  } else {
    showText(textMas, "");
    showText(textMasPass, "");
    showText(textMasPrivcy, "");
    request_ = startRoutine(Signup(), "Signup");
  }
}

// Does more than collect values: it also turns on the busy indicator and writes the gender
// setting, so each early exit of the caller has to turn the indicator off. E-mail and password are
// left for the caller to fill in.
records::SignUpForm RegistrationSystem::buildSignUpForm() {
  SettingsStore& settings = engine().settings();
  settings.setInt(keys::kSignupGender, kBuildingForm);
  setActive(Signup_loading, true);
  records::SignUpForm form;
  form.name = textOf(Signup_Username);
  form.father_name = form.mother_name = form.last_name = textOf(Signup_fathername);
  form.level = LvlKid;
  // A missing or empty year list gives an empty year; testing options first keeps the index from
  // reading an empty list.
  const std::string year = Yeear && !Yeear->options.empty() ? Yeear->options[Yeear->value()].text : "";
  form.age = formDate(Monthe ? Monthe->value() : 0, year);
  // Anything but a girl toggle that is on counts as male, so the form's gender is never empty.
  const bool girl = Signup_girl && Signup_girl->isOn();
  form.gender = girl ? "female" : "male";
  settings.setInt(keys::kSignupGender, girl ? kGirl : kBoy);
  return form;
}

// Meant to run after buildSignUpForm, which has by then replaced the building mark. E-mail and
// password are not tested here, so Signup tests them itself.
bool RegistrationSystem::signUpFormIncomplete(const records::SignUpForm& form) {
  return form.father_name.empty() || form.name.empty() ||
         engine().settings().getInt(keys::kSignupGender) == kBuildingForm;
}

Routine RegistrationSystem::Signup() {
  SettingsStore& settings = engine().settings();
  records::SignUpForm form = buildSignUpForm();
  form.email = textOf(Signup_Email);
  form.password = textOf(Signup_password);

  // A missing client is reported like an incomplete form, and nothing is sent.
  AccountClient* client = AccountClient::of(engine());
  if (form.email.empty() || form.password.empty() || signUpFormIncomplete(form) || !client) {
    showIncompleteForm();
    co_return;
  }
  if (!isSendableSignUpEmail(form.email, client->config())) {
    setActive(Signup_loading, false);
    showRed(textMasSinup.get(), texts::kCheckEmail);
    co_return;
  }
  auto request = client->postForm("/api/Sign-up/", records::toForm(form), false);
  // The routine pauses here until the request ends. The form is a copy, so what is saved below is
  // what was sent, even if the fields were edited meanwhile.
  co_await request;
  auto answer = readAnswer<records::SignUpAnswer>(*request, engine().log(), "Sign-up");
  if (!answer) {
    setActive(Signup_loading, false);
    showRed(textMasSinup.get(), refusalText(*request, texts::kCheckPasswordAndEmail));
  } else if (answer->status == 0) {
    showRed(textMasSinup.get(), answer->message);
    setActive(Signup_loading, false);
  } else if (answer->status == 1) {
    setActive(Signup_loading, false);
    setActive(Signupnmenu, false);
    settings.setString(keys::kEmailUser, form.email);
    client->credentials().set(kSignupPasswordCredential, form.password);
    // The fields are emptied only after success, so a refused parent can correct the entries. The
    // form copy still holds the e-mail for the sign-in field below.
    for (const auto* field : {&Signup_Email, &Signup_password, &Signup_fathername, &Signup_Username})
      clearField(*field);
    // The parent signs in next: the sign-in form takes the sign-up form's place, its e-mail filled in.
    setActive(Signinmenu, true);
    if (Sign_in_Email) Sign_in_Email->setText(form.email);
  }
}

// Checks only the e-mail; an empty password is caught in Signin.
void RegistrationSystem::Signin_btn() {
  const std::string email = textOf(Sign_in_Email);
  if (!email.empty() && matchesEmailPattern(email)) {
    showText(textMas2, "");
    request_ = startRoutine(Signin(), "Signin");
  } else {
    showText(textMas2, texts::kEmailLetters);
  }
}

Routine RegistrationSystem::Signin() {
  setActive(Signin_loading, true);
  showText(result_txt, texts::kLoading);
  // Both values are copied before the wait, so the pair stored after success is the pair the
  // server accepted.
  const std::string email = textOf(Sign_in_Email);
  const std::string password = textOf(Sign_in_password);
  AccountClient* client = AccountClient::of(engine());
  // An empty field is refused whatever the server would say, so nothing is sent for it.
  if (email.empty() || password.empty() || !client) {
    setActive(Signin_loading, false);
    showRed(textMasSinin.get(), texts::kEmptyFields);
    co_return;
  }
  auto request =
      client->postForm("/api/Sign-in/", records::toForm(records::SignInForm{email, password}), false);
  co_await request;
  const auto token = signedInToken(*request, "Sign-in");
  // signedInToken has already shown any refusal, so there is nothing left to do here.
  if (!token) co_return;

  engine().settings().setString(keys::kEmailUser, email);
  client->credentials().set(kSignupPasswordCredential, password);
  startSignedIn(*client, *token);
}

// Turns a sign-in answer into a token, or reports the failure and returns nothing. On status 1 the
// busy indicator is left on; Getuserinfo turns it off once the account data has arrived.
std::optional<std::string> RegistrationSystem::signedInToken(const HttpRequest& request,
                                                             std::string_view call) {
  auto answer = readAnswer<records::SignInAnswer>(request, engine().log(), call);
  if (!answer) {
    setActive(Signin_loading, false);
    showRed(textMasSinin.get(), refusalText(request, texts::kCheckPasswordAndEmail));
    return std::nullopt;
  }
  if (answer->status == 0) {
    showRed(textMasSinin.get(), answer->message);
    setActive(Signin_loading, false);
  }
  if (answer->status != 1) return std::nullopt;  // any other status: the busy indicator stays
  return answer->token;
}

void RegistrationSystem::startSignedIn(AccountClient& client, const std::string& token) {
  engine().settings().setInt(keys::kUserLogin, 1);
  showText(result_txt, texts::kDone);
  // The token is stored before Getuserinfo starts, because that call names no user in its request.
  client.storeToken(token);
  // Started without waiting, so the steps below run before the user info is in the settings.
  startRoutine(Getuserinfo(), "Getuserinfo");
  if (write) write->writedata();
  if (Morekids) Morekids->getAllKids();
  if (Content::instance) Content::instance->GetPer();
  engine().app().setOrientation(Orientation::LandscapeLeft);
  setMasterVolume(1);
}

void RegistrationSystem::Getinfo_btn() {
  startRoutine(Getuserinfo(), "Getuserinfo");
}

// The JSON reader turns the answer's backslash escapes ("\u0623") into their characters itself; they are
// not undone beforehand, which would break an answer whose texts hold an escaped quote.
Routine RegistrationSystem::Getuserinfo() {
  AccountClient* client = AccountClient::of(engine());
  if (!client) co_return;
  auto request = client->get("/api/userinfo/", true);
  co_await request;
  auto answer = readAnswer<records::UserInfoAnswer>(*request, engine().log(), "userinfo");
  // Without an answer the settings keep the values of the last successful read.
  if (!answer) co_return;
  setActive(Signin_loading, false);
  SettingsStore& settings = engine().settings();
  // The status is stored with the other values and not tested here, so a reader of these settings
  // has to consult it.
  settings.setInt(keys::kStatus, answer->status);
  settings.setString(keys::kGender, answer->gender);
  settings.setString(keys::kTitle, answer->title);
  settings.setString(keys::kUserEmail, answer->user_email);
  settings.setString(keys::kFirstName, answer->first_name);
  settings.setString(keys::kLastName, answer->last_name);
  settings.setInt(keys::kUserId, answer->user_id);  // the messages screen tells the parent's own by it
  setActive(WelcomeUI, false);
}

void RegistrationSystem::forgetpassword_btn() {
  request_ = startRoutine(PasswordReset(), "PasswordReset");
}

// Failures before or during the request open the pop-up and keep the reset panel, so the address
// can be tried again. Status 0 and 1 both close the panel, which is why their text also goes to
// the sign-in form's message field.
Routine RegistrationSystem::PasswordReset() {
  setActive(Signin_loading, true);
  const std::string email = textOf(Restpassword_Email);
  AccountClient* client = AccountClient::of(engine());
  if (email.empty() || !client) {
    setActive(Signin_loading, false);
    showText(result_txt, texts::kEmptyFields);
    setActive(Signin_pop_up, true);
    co_return;
  }
  auto request =
      client->postForm("/api/resetPassword/", records::toForm(records::ResetPasswordForm{email}), false);
  co_await request;
  auto answer = readAnswer<records::UserInfoAnswer>(*request, engine().log(), "resetPassword");
  if (!answer) {
    setActive(Signin_loading, false);
    showText(result_txt, refusalText(*request, texts::kEmailNotActive));
    setActive(Signin_pop_up, true);
  } else if (answer->status == 1) {
    setActive(forgetpassword, false);
    setActive(Signin_loading, false);
    showText(result_txt, texts::kResetSent);
    showText(textMasSinin, texts::kResetSent);
    // Only success clears the address; after status 0 it stays in the field.
    clearField(Restpassword_Email);
  } else if (answer->status == 0) {
    setActive(Signin_loading, false);
    setActive(forgetpassword, false);
    showText(result_txt, texts::kEmailHasNoAccount);
    showText(textMasSinin, texts::kEmailHasNoAccount);
  }
}

}  // namespace lawh
