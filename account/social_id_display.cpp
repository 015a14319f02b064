/*
 * Starts the social login service, then runs each login as a routine that waits for the result
 * before showing the id.
 */
#include "account/social_id_display.h"

#include "engine/controls/text.h"
#include "engine/engine.h"
#include "platform/social_login.h"

namespace lawh {

void SocialIdDisplay::awake() {
  if (SocialLogin* social = SocialLogin::of(engine())) social->start();
}

void SocialIdDisplay::Login() {
  startRoutine(login(), "Login");
}

Routine SocialIdDisplay::login() {
  SocialLogin* social = SocialLogin::of(engine());
  if (!social) co_return;
  auto login = social->logIn();
  co_await login;
  // A failed login leaves the text that was there before.
  if (login->loggedIn() && IdLogin)
    IdLogin->text = login->token()->userId;  // an id, not Arabic: shown as written
}

}  // namespace lawh
