/*
 * Builds the account forms in a headless scene and gives tests short ways to fill them, wait for
 * them and read them. A test calls buildScreens first, since reg, panelOf, kids and content are
 * null until then and the fill helpers and answered() use reg unchecked. It then fills a form,
 * calls one of reg's button methods, steps frames with answered() until the request is over, and
 * reads the outcome with shown(), isShown() or requestsTo(). The components sit on one object and
 * hold references to each other, so a sign-in on one can show up in the others.
 */
#pragma once

// The account screens' components on one object "Account" of scene "S", each editor field given an
// object of its own name (a panel, an input field, a text...), as the main menu's recipe wires them.
// Today is 17 December 2026.

#include <string>

#include "account/child_profiles.h"
#include "account/content.h"
#include "account/profile_panel.h"
#include "account/registration_system.h"
#include "account_test.h"
#include "engine/controls/dropdown.h"
#include "engine/controls/image.h"
#include "engine/controls/input_field.h"
#include "engine/controls/text.h"
#include "engine/controls/toggle.h"

namespace lawh {

// The date as one number, year * 10000 + month * 100 + day: 20260000 + 1200 + 17 = 20261217.
inline constexpr int kTestToday = 20261217;

class AccountScreensTest : public AccountTest {
 protected:
  // Whatever the screens rely on, such as a social provider, is installed before this call, as the
  // social fixtures do.
  void buildScreens() {
    startScene([this](Object& o) {
      Scene& scene = o.scene();
      // These helpers hold the scene by reference and are used only inside this callback. Each
      // object is named after its field, which is how isShown() can look it up later.
      auto object = [&](const char* name) -> Object& { return scene.create(name); };
      auto panel = [&](const char* name) {
        Object& p = object(name);
        // Panels start hidden, so one found active later was switched on by the code under test.
        p.setActive(false);
        return Ref<Object>(p);
      };
      auto input = [&](const char* name) { return Ref<InputField>(object(name).add<InputField>()); };
      auto text = [&](const char* name) { return Ref<Text>(object(name).add<Text>()); };
      auto toggle = [&](const char* name) { return Ref<Toggle>(object(name).add<Toggle>()); };
      auto dropdown = [&](const char* name) { return Ref<Dropdown>(object(name).add<Dropdown>()); };
      auto image = [&](const char* name) { return Ref<UiImage>(object(name).add<UiImage>()); };

      content = &o.add<Content>();
      // Added before kids and reg because both point to it through write; reg also needs kids, for
      // Morekids, and so comes last.
      panelOf = &o.add<ProfilePanel>();
      ProfilePanel& p = *panelOf;
      p.Usernametxt = text("Usernametxt");
      p.Emailtxt = text("Emailtxt");
      p.fathernametxt = text("fathernametxt");
      p.gendertxt = text("gendertxt");
      p.agetxt = text("agetxt");
      p.Limage = image("Limage");
      p.Nimage = image("Nimage");
      p.Pimage = image("Pimage");
      p.Simage = image("Simage");
      p.profile_menu = panel("profile_menu");
      p.Welcome_menu = panel("Welcome_menu");
      p.notfButton = panel("notfButton");
      p.massegButon = panel("massegButon");

      kids = &o.add<ChildProfiles>();
      // A fixed clock in place of the real one, so results that depend on the date stay the same
      // whenever the tests run.
      kids->today = [] { return kTestToday; };
      kids->write = p;
      kids->numberKidsText = text("numberKidsText");
      kids->choseKid = dropdown("choseKid");
      kids->AddPanl = panel("AddPanl");
      kids->nameOfkid = input("nameOfkid");
      kids->gender = dropdown("gender");
      kids->gender->addOptions({"ولد", "بنت"});
      kids->lVl = dropdown("lVl");
      kids->lVl->addOptions({"KG1", "KG2"});
      kids->DateMonth = dropdown("DateMonth");
      kids->DateMonth->addOptions({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
      kids->Dateyear = dropdown("Dateyear");
      kids->Dateyear->addOptions({"2015", "2016", "2017"});

      reg = &o.add<RegistrationSystem>();
      RegistrationSystem& r = *reg;
      r.today = [] { return kTestToday; };
      r.write = p;
      r.Morekids = *kids;
      r.WelcomeUI = panel("WelcomeUI");
      r.MainCanves = panel("MainCanves");
      r.Signinmenu = panel("Signinmenu");
      r.Signupnmenu = panel("Signupnmenu");
      r.Restpasswordmenu = panel("Restpasswordmenu");
      r.forgetpassword = panel("forgetpassword");
      r.profile = panel("profile");
      r.Signin_loading = panel("Signin_loading");
      r.Signup_loading = panel("Signup_loading");
      r.Signin_pop_up = panel("Signin_pop_up");
      r.Signup_Email = input("Signup_Email");
      r.Signup_password = input("Signup_password");
      r.Signup_Username = input("Signup_Username");
      r.Signup_fathername = input("Signup_fathername");
      r.Signup_boy = toggle("Signup_boy");
      r.Signup_girl = toggle("Signup_girl");
      r.togSavePrivecy = toggle("togSavePrivecy");
      r.togSaveEP = toggle("togSaveEP");
      r.Yeear = dropdown("Yeear");
      // Tests select by position, not by value: setValue(0) on Yeear means 2015 and setValue(2) on
      // Monthe means "3". Changing the order or the first entry changes the dates they send.
      r.Yeear->addOptions({"2015", "2016"});
      r.Monthe = dropdown("Monthe");
      r.Monthe->addOptions({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
      r.Sign_in_Email = input("Sign_in_Email");
      r.Sign_in_password = input("Sign_in_password");
      r.Restpassword_Email = input("Restpassword_Email");
      // Pairs each message field with the name of its object. Only the first entry spells out
      // std::pair: it fixes the element type, and the braced entries after it convert to that
      // type.
      for (auto [field, name] : {std::pair{&r.textMas, "textMas"},
                                 {&r.textMasPass, "textMasPass"},
                                 {&r.textMasPrivcy, "textMasPrivcy"},
                                 {&r.textMas2, "textMas2"},
                                 {&r.textMasSinup, "textMasSinup"},
                                 {&r.textMasSinin, "textMasSinin"},
                                 {&r.result_txt, "result_txt"},
                                 {&r.txtage, "txtage"}})
        *field = text(name);
    });
  }

  // The text a message field shows, in its typed (logical) order.
  std::string shown(const Ref<Text>& field) const {
    // Null when the field has no separate typed text; then the plain text is the one to compare.
    const std::string* typed = field->typedText();
    return typed ? *typed : field->text;
  }
  bool isShown(const char* name) {
    // An object that doesn't exist counts as not shown, so a misspelt name would pass an
    // EXPECT_FALSE. Only the object's own flag is read, not those of its parents.
    Object* o = run.engine().find(name, true);
    return o && o->activeSelf();
  }
  // Leaves the gender toggles and the birth date alone; a test that cares about them sets them
  // itself.
  void fillSignUp(const std::string& email, const std::string& password) {
    reg->Signup_Email->setText(email);
    reg->Signup_password->setText(password);
    reg->Signup_Username->setText("سارة");
    reg->Signup_fathername->setText("أحمد");
    reg->togSavePrivecy->setIsOn(true);
  }
  // The child's and parent's names with the terms accepted: all a social sign-up needs typed.
  void fillSocialSignUp() {
    // The e-mail and password are left as they are, so a social sign-up on a fresh form sends both
    // empty.
    reg->Signup_Username->setText("سارة");
    reg->Signup_fathername->setText("أحمد");
    reg->togSavePrivecy->setIsOn(true);
  }
  void fillSignIn(const std::string& email, const std::string& password) {
    reg->Sign_in_Email->setText(email);
    reg->Sign_in_password->setText(password);
  }
  // Steps until the form's request has been answered and acted on.
  bool answered() {
    // Also true when the form stopped early and sent nothing, so a test that expects a request has
    // to check for it separately. The limit is a number of frames.
    return run.stepUntil([&] { return !reg->requestRunning(); }, 2000000);
  }
  std::size_t requestsTo(const std::string& path) const {
    std::size_t n = 0;
    // The comparison adds 1 for a request whose path is exactly equal, so a longer path or a
    // missing final slash is not counted.
    for (auto& r : server.received()) n += r.path == path;
    return n;
  }

  // None of these four owns its component: they point into the scene made by buildScreens and are
  // valid only as long as it is.
  RegistrationSystem* reg = nullptr;
  ProfilePanel* panelOf = nullptr;
  ChildProfiles* kids = nullptr;
  Content* content = nullptr;
};

}  // namespace lawh
