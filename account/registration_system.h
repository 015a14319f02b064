#pragma once

// The parent's account screens: the welcome screen, the sign-in, sign-up and password-reset forms and
// the profile panel's sign-out. It checks the forms, calls the account server and keeps the signed-in
// state: "user_login" and the parent's details in the settings store, the sign-in token and the
// remembered password in the credential store only (never in the settings, the config or the log).
//
// The parent may also sign up and sign in with a social account (social_requests.cpp): the social login
// service logs the parent in, the sign-up sends the provider's user id and access token, and the server
// creates or opens the account only once the provider has confirmed that the token is that user's.
//
// Every field is an editor reference set by the scene; a missing one is skipped. Messages shown in red
// (the sign-up and sign-in results) are cleared 5 s of game time later. When the server refuses with an
// HTTP error status but answers with a record, its "message" is shown in place of the fixed failure text.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Object;
class Text;
class InputField;
class Toggle;
class Dropdown;
class HttpRequest;
class ProfilePanel;
class ChildProfiles;
class AccountClient;
namespace records {
struct SignUpForm;
}

class RegistrationSystem : public Component {
 public:
  // --- panels ---
  Ref<Object> WelcomeUI, MainCanves, Signinmenu, Signupnmenu, Restpasswordmenu, forgetpassword, profile;
  Ref<Object> Signin_loading, Signup_loading, Signin_pop_up;
  // --- sign-up form ---
  Ref<InputField> Signup_Email, Signup_password, Signup_Username, Signup_fathername;
  Ref<Toggle> Signup_boy, Signup_girl, togSavePrivecy, togSaveEP;
  Ref<Dropdown> Yeear, Monthe;  // option texts: four-digit years; months with index 0 January
  // --- sign-in and reset forms ---
  Ref<InputField> Sign_in_Email, Sign_in_password, Restpassword_Email;
  // --- messages (right-to-left texts) ---
  Ref<Text> textMas, textMasPass, textMasPrivcy, textMas2, textMasSinup, textMasSinin, result_txt, txtage;
  // --- working state ---
  std::string LvlKid;        // the child's level text, from the level buttons
  std::string dateOfBirthS;  // YYYYMM00
  int dateOfBirth = 0;
  int age = 0;  // whole years
  // --- links ---
  Ref<ProfilePanel> write;
  Ref<ChildProfiles> Morekids;
  // --- social sign-in ---
  std::string SocialId;  // the provider's user id of the last successful social login
  // Today as YYYYMMDD; the scene hands in the device's date, tests a fixed day.
  std::function<int()> today;

  void openmenuforlogin();
  void close_WelcomeUI_andopensingin();
  void close_WelcomeUI_andopensingup();
  void open_Sinup();
  void close_Sinup();
  void Restpassword_btn();
  void openmenu(Object& panel);
  void closemenu(Object& panel);

  void Signup_btn();
  void Signin_btn();
  void forgetpassword_btn();
  void Getinfo_btn();
  void saveEP();
  void savePrivcy();
  void GetEP();
  void youlvl(std::string Lvl);
  void getbearthday();
  void Exit();
  // Social sign-up (after the terms check) and sign-in; the Google button only checks the terms.
  void LoginFace();
  void SigninFace();
  void googleRegister();

  // A form's request is on its way (its answer has not been acted on yet).
  bool requestRunning() const { return request_.running(); }

  void awake() override;

 private:
  Routine Signup();
  Routine Signin();
  Routine Getuserinfo();
  Routine PasswordReset();
  // Logs in with the social login service, then runs `then` with SocialId set.
  Routine socialLogin(Routine (RegistrationSystem::*then)());
  Routine SignupFace();
  Routine SigninSocial();

  // The sign-up form's child and parent fields ("signup-gender" passes 3 while it is built) and the
  // busy indicator shown; the caller adds the sign-in fields.
  records::SignUpForm buildSignUpForm();
  bool signUpFormIncomplete(const records::SignUpForm& form);
  // A sign-in's success: the signed-in state, the token, and the profile, children and performance
  // fetches; landscape and sound on.
  void startSignedIn(AccountClient& client, const std::string& token);
  // A sign-in answer's refusal or failure shown on the sign-in form; the token when it signed in.
  std::optional<std::string> signedInToken(const HttpRequest& request, std::string_view call);

  void closeWelcomeTowards(Object* form);
  void showIncompleteForm();
  // Shows `message` in red on `field` and clears it 5 s later.
  void showRed(Text* field, std::string_view message);
  // The server's own "message" when a refused request answered with a record, else `fallback`.
  static std::string refusalText(const HttpRequest& request, std::string_view fallback);
  void setMasterVolume(float volume);

  RoutineHandle request_;
};

}  // namespace lawh
