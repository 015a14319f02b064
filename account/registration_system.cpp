/*
 * Runs the parts of the account screens that work without a server request: switching panels,
 * storing the two toggles, prefilling the sign-in form, working out the child's age and signing
 * out. The stored login number picks what openmenuforlogin shows, and closeWelcomeTowards and Exit
 * are counterparts: one leaves the welcome panel for landscape with sound, the other returns to it
 * in portrait, muted.
 */
#include "account/registration_system.h"

#include "account/account_client.h"
#include "account/birthday.h"
#include "account/forget_account.h"
#include "account/profile_panel.h"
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
#include "platform/social_login.h"
#include "shell/settings_keys.h"

namespace lawh {

namespace {

// A missing toggle counts as off, so GetEP then fills in nothing.
std::string toggleText(const Ref<Toggle>& toggle) {
  return toggle && toggle->isOn() ? "True" : "False";
}

}  // namespace

void RegistrationSystem::awake() {
  // A day source set before awake is kept; getbearthday calls it unchecked, and calling an empty
  // std::function throws.
  if (!today) today = localToday;
  if (SocialLogin* social = SocialLogin::of(engine())) social->start();
}

void RegistrationSystem::openmenuforlogin() {
  // Only 0 and 1 open anything; with another value the panels and the orientation stay as they
  // are.
  const int login = engine().settings().getInt(keys::kUserLogin);
  if (login == 0) {
    setActive(WelcomeUI, true);
    engine().app().setOrientation(Orientation::Portrait);
  } else if (login == 1) {
    setActive(MainCanves, true);
    setActive(profile, true);
  }
}

void RegistrationSystem::closeWelcomeTowards(Object* form) {
  setActive(WelcomeUI, false);
  setActive(MainCanves, true);
  if (form) form->setActive(true);
  engine().settings().setInt(keys::kSplashLogin, 1);
  engine().app().setOrientation(Orientation::LandscapeLeft);
  setMasterVolume(1);  // the welcome panel silenced the app
}

void RegistrationSystem::close_WelcomeUI_andopensingin() {
  closeWelcomeTowards(Signinmenu.get());
}

void RegistrationSystem::close_WelcomeUI_andopensingup() {
  closeWelcomeTowards(Signupnmenu.get());
}

void RegistrationSystem::open_Sinup() {
  setActive(Signinmenu, false);
  setActive(Signupnmenu, true);
}

void RegistrationSystem::close_Sinup() {
  setActive(Signupnmenu, false);
  setActive(Signinmenu, true);
}

void RegistrationSystem::Restpassword_btn() {
  setActive(Restpasswordmenu, true);
}

void RegistrationSystem::openmenu(Object& panel) {
  panel.setActive(true);
}

void RegistrationSystem::closemenu(Object& panel) {
  panel.setActive(false);
}

void RegistrationSystem::saveEP() {
  engine().settings().setString(keys::kSaveEP, toggleText(togSaveEP));
}

void RegistrationSystem::savePrivcy() {
  engine().settings().setString(keys::kSavePrivcy, toggleText(togSavePrivecy));
}

void RegistrationSystem::GetEP() {
  const std::string remember = engine().settings().getString(keys::kSaveEP);
  // saveEP writes "True"; the lowercase spelling is accepted as well.
  if (remember != "true" && remember != "True") return;
  if (Sign_in_Email) Sign_in_Email->setText(engine().settings().getString(keys::kEmailUser));
  AccountClient* client = AccountClient::of(engine());
  if (!client || !Sign_in_password) return;
  // The e-mail is already filled in by now, so it stays on the form even when no password is
  // found.
  CredentialRead password = client->credentials().get(kSignupPasswordCredential);
  if (password.found()) Sign_in_password->setText(password.secret);
}

void RegistrationSystem::youlvl(std::string Lvl) {
  LvlKid = std::move(Lvl);
}

void RegistrationSystem::getbearthday() {
  // An empty year list has no entry to index, so it must be ruled out before the lookup below.
  if (!Yeear || !Monthe || Yeear->options.empty()) return;
  const std::string& year = Yeear->options[Yeear->value()].text;
  const auto birthday = birthdayNumber(year, Monthe->value());
  // Without a valid birthday the earlier date, age and shown text all stay unchanged.
  if (!birthday) return;
  // Year 2015 with month index 4 (May) gives 20150500, as the day part stays 00.
  dateOfBirth = *birthday;
  dateOfBirthS = std::to_string(*birthday);
  age = ageInYears(dateOfBirth, today());
  if (txtage) showArabic(*txtage, std::to_string(age));
}

void RegistrationSystem::Exit() {
  // Just one of the two runs: the linked panel's own deletion, or forgetAccount when no panel is
  // linked.
  if (write)
    write->deletdata();
  else
    forgetAccount(engine());
  setActive(profile, false);
  setActive(Signinmenu, true);
  setActive(WelcomeUI, true);
  // The app stays silent until closeWelcomeTowards or a successful sign-in turns the volume up
  // again.
  setMasterVolume(0);
  engine().app().setOrientation(Orientation::Portrait);
}

void RegistrationSystem::setMasterVolume(float volume) {
  engine().audio().mixer().setMasterVolume(volume);
}

}  // namespace lawh
