// The social sign-up and sign-in of the account forms: the social login service logs the parent in, then
// one frame routine sends the form and acts once on the answer.
#include "account/account_client.h"
#include "account/account_texts.h"
#include "account/form_controls.h"
#include "account/read_answer.h"
#include "account/records/sign_records.h"
#include "account/registration_system.h"
#include "engine/app_services.h"
#include "engine/controls/toggle.h"
#include "engine/engine.h"
#include "engine/set_active.h"
#include "platform/social_login.h"

namespace lawh {

namespace {

namespace texts = account_texts;
using namespace form_controls;

bool termsAccepted(const Ref<Toggle>& terms) {
  return terms && terms->isOn();
}

std::string accessTokenText(const Engine& engine) {
  SocialLogin* social = SocialLogin::of(engine);
  auto token = social ? social->accessToken() : std::nullopt;
  return token ? token->tokenString : std::string();
}

}  // namespace

void RegistrationSystem::LoginFace() {
  if (!termsAccepted(togSavePrivecy)) {
    showText(textMas, texts::kAcceptTerms);
    return;
  }
  request_ = startRoutine(socialLogin(&RegistrationSystem::SignupFace), "LoginFace");
}

void RegistrationSystem::SigninFace() {
  request_ = startRoutine(socialLogin(&RegistrationSystem::SigninSocial), "SigninFace");
}

void RegistrationSystem::googleRegister() {
  if (!termsAccepted(togSavePrivecy)) showText(textMas, texts::kAcceptTerms);
}

Routine RegistrationSystem::socialLogin(Routine (RegistrationSystem::*then)()) {
  SocialLogin* social = SocialLogin::of(engine());
  if (!social) co_return;
  auto login = social->logIn();
  co_await login;
  if (!login->loggedIn()) co_return;
  SocialId = login->token()->userId;
  co_await (this->*then)();
}

Routine RegistrationSystem::SignupFace() {
  records::SocialSignUpForm form{buildSignUpForm(), accessTokenText(engine())};
  form.signUp.FACEBOOK = SocialId;
  AccountClient* client = AccountClient::of(engine());
  auto finish = [this](std::string_view message) {
    setActive(Signup_loading, false);
    if (!message.empty()) showRed(textMasSinup.get(), message);
    engine().app().setOrientation(Orientation::Portrait);
  };
  if (signUpFormIncomplete(form.signUp) || !client) co_return finish(texts::kEmptyFields);
  if (SocialId.empty()) co_return finish(texts::kCheckEmail);

  auto request = client->postForm("/api/Sign-up/", records::toForm(form), false);
  co_await request;
  auto answer = readAnswer<records::SignUpAnswer>(*request, engine().log(), "Sign-up");
  if (!answer) co_return finish(refusalText(*request, texts::kCheckPasswordAndEmail));
  if (answer->status == 0) co_return finish(texts::kEmailAlreadyUsed);
  if (answer->status != 1) {
    engine().app().setOrientation(Orientation::Portrait);  // the busy indicator stays
    co_return;
  }
  finish({});
  // The parent never types a password: the sign-in follows at once, on the sign-in form, which shows
  // its result.
  setActive(Signupnmenu, false);
  setActive(Signinmenu, true);
  co_await SigninSocial();
}

Routine RegistrationSystem::SigninSocial() {
  setActive(Signin_loading, true);
  showText(result_txt, texts::kLoading);
  AccountClient* client = AccountClient::of(engine());
  // Without a social login there is nothing the server could confirm, so nothing is sent.
  if (SocialId.empty() || !client) {
    setActive(Signin_loading, false);
    showRed(textMasSinin.get(), texts::kEmptyFields);
    co_return;
  }
  const records::SocialSignInForm form{SocialId + "@" + client->config().socialMailDomain,
                                       accessTokenText(engine())};
  auto request = client->postForm("/api/Social/Sign-in/", records::toForm(form), false);
  co_await request;
  const auto token = signedInToken(*request, "Social sign-in");
  if (!token) co_return;
  startSignedIn(*client, *token);  // unlike the e-mail sign-in, no e-mail or password is kept
}

}  // namespace lawh
