/*
 * Builds the account interface as trees of UI objects and connects it to the components that hold
 * the logic. buildAccountScreens() creates the canvas and most of the components, then each
 * builder lays out one part, stores references to its controls in a component's public members and
 * binds taps to methods. The welcome box, the forms and the gate start hidden, while the planet
 * bars and the parents' button do not. A tap on that button goes to the AdditionGate, which holds
 * the RegistrationSystem. Object names are part of the wiring, because several references are
 * looked up with find().
 */
#include "scenes/account_screens.h"

#include <string>
#include <vector>

#include "account/addition_gate.h"
#include "account/birthday.h"
#include "account/child_profiles.h"
#include "account/email_verification.h"
#include "account/planet_bars.h"
#include "account/profile_panel.h"
#include "account/registration_system.h"
#include "account/social_id_display.h"
#include "engine/controls/button.h"
#include "engine/controls/dropdown.h"
#include "engine/controls/image.h"
#include "engine/controls/input_field.h"
#include "engine/controls/text.h"
#include "engine/controls/toggle.h"
#include "engine/controls/toggle_group.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "platform/arabic_display.h"
#include "scenes/scene_building.h"
#include "scenes/school_screens.h"

namespace lawh {

namespace {

constexpr int kAccountCanvasOrder = 40;
constexpr Color kPanelColour = Color::rgb255(252, 248, 236);
constexpr Color kInk = Color::rgb255(40, 44, 84);
constexpr Color kFieldColour = Color::white();
constexpr Color kButtonColour = Color::rgb255(76, 160, 104);
constexpr Color kQuietButton = Color::rgb255(120, 130, 170);
constexpr Color kFacebookBlue = Color::rgb255(24, 119, 242);
constexpr Color kGoogleRed = Color::rgb255(219, 68, 55);
constexpr Color kBarBack = Color::rgb255(215, 215, 225);
constexpr Color kBarFill = Color::rgb255(246, 176, 60);
constexpr Color kDim = {0, 0, 0, 0.55f};
constexpr Vec2 kCentre = {0.5f, 0.5f};
constexpr Vec2 kFormSize = {1280, 960};
constexpr float kRowHeight = 96;
// With kLabelWidth this fixes the columns of field(): the input covers x -530 to 170 and its label
// 190 to 550, so a form of 1280 (x -640 to 640) holds both.
constexpr float kFieldWidth = 700;
constexpr float kLabelWidth = 360;
constexpr int kLabelSize = 40;
constexpr int kFieldSize = 40;

// A form's rows, from the top down; x runs from the form's centre.
struct Row {
  // Held by reference: a Row is a short-lived cursor inside one builder and must not outlive its
  // form.
  Object& form;
  // Centre of the next control, measured from the form's centre with up as positive. field() and
  // message() lower it themselves; after a button, toggle or drop-down the builder has to do so.
  float y;
  // The step field() takes. Builders that need tighter rows pass their own, as buildSignUp() does
  // with 84.
  float height = kRowHeight;
};

// The text goes through addArabicText(), and the default alignment is right, as Arabic captions
// need. Callers pass "" for texts that a component fills in later and keep the returned reference
// for it.
Text& label(Object& parent, std::string name, std::string_view text, Vec2 at, Vec2 size, int fontSize,
            Color colour = kInk, TextAnchor alignment = TextAnchor::MiddleRight) {
  Text& t = addArabicText(uiBox(parent, std::move(name), kCentre, at, size), text, fontSize, colour);
  t.alignment = alignment;
  t.wrap = true;
  return t;
}

Object& panel(Object& parent, std::string name, Vec2 size, Color colour = kPanelColour) {
  Object& o = uiBox(parent, std::move(name), kCentre, {0, 0}, size);
  addImage(o, nullptr, colour, true);  // takes the taps that land on the panel
  return o;
}

// Covers the whole parent and takes taps as panel() does, so what lies under an open overlay is
// not pressed by accident.
Object& dimmed(Object& parent, std::string name) {
  Object& o = uiFill(parent, std::move(name));
  addImage(o, nullptr, kDim, true);
  return o;
}

Button& button(Object& parent, std::string name, std::string_view text, Vec2 at, Vec2 size,
               Color colour = kButtonColour) {
  return textButton(parent, std::move(name), text, kCentre, at, size, colour, kLabelSize);
}

// An input field with its label on the right; Arabic is shown shaped, e-mails and passwords as typed.
InputField& field(Row& row, std::string name, std::string_view caption, ContentType type, bool arabic) {
  // The label must be made first: it reads name, which the next statement moves from.
  label(row.form, name + " Label", caption, {kFieldWidth / 2 + 20, row.y}, {kLabelWidth, row.height},
        kLabelSize);
  // The box is 16 shorter than the row, which leaves a gap between stacked fields: 80 high in a
  // row of 96, 68 in a row of 84.
  Object& o =
      uiBox(row.form, std::move(name), kCentre, {-kLabelWidth / 2, row.y}, {kFieldWidth, row.height - 16});
  addImage(o, nullptr, kFieldColour, true);
  InputField& input = o.add<InputField>();
  Text& text = o.addChild("Text").add<Text>();
  text.object().makeRect().stretchToParent();
  text.fontSize = kFieldSize;
  text.color = kInk;
  text.alignment = arabic ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
  input.textComponent = text;
  input.contentType = type;
  if (arabic) input.displayTransform = [](const std::string& typed) { return arabicDisplayText(typed); };
  // Moves the cursor to the next row, so a caller that reads row.y after this call gets the place
  // below the field, not the field's own.
  row.y -= row.height;
  return input;
}

// `at` is the centre of the 60-wide box; the caption ends 10 to its left. For togSaveEP, at.x is
// 410 and width 300, so the box covers 380 to 440 and the caption 70 to 370. A caller must leave
// that room on the left.
Toggle& toggle(Object& parent, std::string name, std::string_view caption, Vec2 at, float width) {
  // Copied, not moved, because the caption's name is built from it further down.
  Object& o = uiBox(parent, name, kCentre, at, {60, 60});
  addImage(o, nullptr, kFieldColour, true);
  Toggle& t = o.add<Toggle>();
  Object& mark = uiBox(o, "Checkmark", kCentre, {0, 0}, {40, 40});
  t.graphic = addImage(mark, nullptr, kButtonColour);
  label(parent, name + " Label", caption, {at.x - 40 - width / 2, at.y}, {width, 70}, kLabelSize);
  return t;
}

// The options are passed on unchanged, so Arabic ones must be shaped by the caller. The list may
// be empty, as it is for choseKid.
Dropdown& dropdown(Object& parent, std::string name, const std::vector<std::string>& options, Vec2 at,
                   Vec2 size) {
  Object& o = uiBox(parent, std::move(name), kCentre, at, size);
  addImage(o, nullptr, kFieldColour, true);
  Dropdown& d = o.add<Dropdown>();
  Text& caption = o.addChild("Label").add<Text>();
  caption.object().makeRect().stretchToParent();
  caption.fontSize = kFieldSize;
  caption.color = kInk;
  d.captionText = caption;
  d.itemTextColor = kInk;
  d.addOptions(options);
  return d;
}

// A bar whose "Fill" child shows a fraction of it; returns the fill.
UiImage& bar(Object& parent, std::string name, Vec2 at, Vec2 size, Color fill = kBarFill) {
  Object& o = uiBox(parent, std::move(name) + " Back", kCentre, at, size);
  addImage(o, nullptr, kBarBack);
  // The fill is stretched over the whole back and cropped by fillAmount, not resized. On a bar 440
  // wide, a fillAmount of 0.5 shows 220.
  UiImage& image = addImage(uiFill(o, "Fill"), nullptr, fill);
  image.filled = true;
  image.fillMethod = FillMethod::Horizontal;
  image.fillAmount = 0;
  return image;
}

// A message line in red or the form's ink (the components colour it).
Ref<Text> message(Row& row, std::string name, float height = 60) {
  Text& t = label(row.form, std::move(name), "", {0, row.y}, {kFormSize.x - 120, height}, 34,
                  Color::rgb255(200, 30, 30), TextAnchor::MiddleCenter);
  // Steps by the message's own height, not by row.height, so that message lines can stand closer
  // together than fields.
  row.y -= height;
  return t;
}

// Starts hidden; the builder hands the object to the RegistrationSystem, which can then switch it
// on and off.
Object& busy(Object& parent, std::string name, Vec2 at) {
  Object& o = uiBox(parent, std::move(name), kCentre, at, {420, 80});
  addImage(o, nullptr, Color::rgb255(255, 236, 150));
  label(o, "Text", "...جاري التحميل", {0, 0}, {400, 80}, 36, kInk, TextAnchor::MiddleCenter);
  o.setActive(false);
  return o;
}

// `today` is a packed number whose last four digits are month and day, so dividing by 10000 leaves
// the year. The list has 12 entries, newest first: for the year 2000 it runs from 2000 down to
// 1989.
std::vector<std::string> years(int today) {
  std::vector<std::string> out;
  for (int y = today / 10000; y > today / 10000 - 12; --y) out.push_back(std::to_string(y));
  return out;
}

// The order matters: the option at index i is month i + 1.
const std::vector<std::string> kMonths = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
// These strings are both the captions and the values: a level button passes its own text to
// youlvl().
const std::vector<std::string> kLevels = {"KG1", "KG2", "KG3"};

void buildWelcome(Object& canvas, RegistrationSystem& reg, ProfilePanel& profile) {
  Object& back = dimmed(canvas, "WelcomeUI");
  Object& box = panel(back, "WelcomeBox", {900, 800});
  label(box, "WelcomeTitle", "أهلاً بكم في لوح", {0, 260}, {820, 110}, 64, kInk, TextAnchor::MiddleCenter);
  label(box, "WelcomeText", "سجّل الدخول لتتابع تقدّم أطفالك", {0, 140}, {820, 90}, 40, kInk,
        TextAnchor::MiddleCenter);
  button(box, "WelcomeSignIn", "تسجيل الدخول", {0, 0}, {520, 100})
      .onClick.add(reg, &RegistrationSystem::close_WelcomeUI_andopensingin);
  button(box, "WelcomeSignUp", "حساب جديد", {0, -130}, {520, 100})
      .onClick.add(reg, &RegistrationSystem::close_WelcomeUI_andopensingup);
  button(box, "WelcomeSkip", "تخطّي", {0, -260}, {520, 100}, kQuietButton)
      .onClick.add(profile, &ProfilePanel::Skip);
  // Both components refer to the same object, since the sign-in and sign-up buttons act on reg
  // while the skip button acts on profile.
  reg.WelcomeUI = back;
  profile.Welcome_menu = back;
  back.setActive(false);
}

// Common frame of the sign-in, sign-up, reset and profile forms. Each starts hidden, so a form
// appears only once something activates it. The title is centred at y 410, and the builders start
// their rows below it.
Object& form(Object& mainCanvas, std::string name, std::string_view title) {
  Object& box = panel(mainCanvas, std::move(name), kFormSize);
  label(box, "Title", title, {0, kFormSize.y / 2 - 70}, {kFormSize.x - 100, 100}, 56, kInk,
        TextAnchor::MiddleCenter);
  box.setActive(false);
  return box;
}

void buildSignIn(Object& mainCanvas, RegistrationSystem& reg) {
  Object& box = form(mainCanvas, "Signinmenu", "تسجيل الدخول");
  Row row{box, 300};
  reg.Sign_in_Email = field(row, "Sign_in_Email", "البريد الإلكتروني", ContentType::Standard, false);
  reg.textMas2 = message(row, "textMas2");
  reg.Sign_in_password = field(row, "Sign_in_password", "كلمة المرور", ContentType::Password, false);
  reg.togSaveEP = toggle(box, "togSaveEP", "تذكّرني", {kFieldWidth / 2 + 60, row.y}, 300);
  // The listener drops the toggle's new value because saveEP() takes no argument.
  reg.togSaveEP->onValueChanged.add(reg, [](RegistrationSystem& r, bool) { r.saveEP(); });
  row.y -= kRowHeight;
  button(box, "SigninButton", "دخول", {200, row.y}, {360, 100})
      .onClick.add(reg, &RegistrationSystem::Signin_btn);
  button(box, "ForgotButton", "نسيت كلمة المرور", {-220, row.y}, {420, 100}, kQuietButton)
      .onClick.add(reg, &RegistrationSystem::Restpassword_btn);
  row.y -= kRowHeight + 20;
  // This row lies at y -164: 300, less 96 and 60 for the e-mail and its message, 96 for the
  // password, 96 for the toggle and 116 for the buttons above. buildEmailVerification() puts a
  // third button in the free left slot at a fixed -164, so a change to the heights above must be
  // repeated there.
  button(box, "ToSignUp", "حساب جديد", {0, row.y}, {400, 90}, kQuietButton)
      .onClick.add(reg, &RegistrationSystem::open_Sinup);
  button(box, "FacebookSignIn", "الدخول بفيسبوك", {420, row.y}, {400, 90}, kFacebookBlue)
      .onClick.add(reg, &RegistrationSystem::SigninFace);
  row.y -= kRowHeight;
  reg.textMasSinin = message(row, "textMasSinin");
  reg.result_txt = message(row, "result_txt");
  // message() makes its text red; this line carries results as well as errors, so it starts in the
  // form's ink.
  reg.result_txt->color = kInk;
  reg.Signin_loading = busy(box, "Signin_loading", {0, -kFormSize.y / 2 + 60});
}

void buildSignUp(Object& mainCanvas, RegistrationSystem& reg) {
  Object& box = form(mainCanvas, "Signupnmenu", "حساب جديد");
  // Rows of 84 instead of 96 make room for more controls: the four fields take y 320 to 68 and
  // leave the cursor at -16 for gender and birth date.
  Row row{box, 320, 84};
  reg.Signup_fathername = field(row, "Signup_fathername", "اسم وليّ الأمر", ContentType::Standard, true);
  reg.Signup_Username = field(row, "Signup_Username", "اسم الطفل", ContentType::Standard, true);
  reg.Signup_Email = field(row, "Signup_Email", "البريد الإلكتروني", ContentType::Standard, false);
  reg.Signup_password = field(row, "Signup_password", "كلمة المرور", ContentType::Password, false);
  // Has no image: the object exists only to carry the ToggleGroup that the two gender toggles
  // share.
  Object& genders = uiBox(box, "Genders", kCentre, {0, row.y}, {10, 10});
  ToggleGroup& group = genders.add<ToggleGroup>();
  reg.Signup_boy = toggle(box, "Signup_boy", "ولد", {kFieldWidth / 2 + 60, row.y}, 120);
  reg.Signup_girl = toggle(box, "Signup_girl", "بنت", {kFieldWidth / 2 - 160, row.y}, 120);
  reg.Signup_boy->setGroup(&group);
  reg.Signup_girl->setGroup(&group);
  // Gives the form a valid gender from the start without running listeners for a choice nobody
  // made.
  reg.Signup_boy->setIsOnWithoutNotify(true);
  // Gender and birth date share one row, filled from right to left: boy from 440, girl from 220,
  // this label from -40, then month, year and the age, which ends at -630. The form's edge is at
  // -640, so nothing more fits on the left.
  label(box, "BirthLabel", "الميلاد", {-120, row.y}, {160, 80}, kLabelSize);
  reg.Monthe = dropdown(box, "Monthe", kMonths, {-280, row.y}, {130, 80});
  reg.Yeear = dropdown(box, "Yeear", years(localToday()), {-450, row.y}, {180, 80});
  // Added only after both drop-downs are stored in reg, so a change of either one finds both in
  // place. The chosen index is dropped, as getbearthday() takes no argument.
  for (Dropdown* d : {reg.Monthe.get(), reg.Yeear.get()})
    d->onValueChanged.add(reg, [](RegistrationSystem& r, int) { r.getbearthday(); });
  reg.txtage = label(box, "txtage", "", {-590, row.y}, {80, 80}, kLabelSize, kInk, TextAnchor::MiddleCenter);
  row.y -= row.height;
  label(box, "LevelLabel", "المستوى", {kFieldWidth / 2 + 20, row.y}, {kLabelWidth, 80}, kLabelSize);
  for (int i = 0; i < int(kLevels.size()); ++i) {
    // A copy for the listener to capture by value, since the loop variable is gone by the time the
    // button is tapped.
    const std::string level = kLevels[i];
    // 230 apart and 200 wide: the centres are at 260, 30 and -200, with gaps of 30. A fourth level
    // would be centred at -430.
    button(box, "Level " + level, level, {260 - 230.0f * i, row.y}, {200, 80}, kQuietButton)
        .onClick.add(reg, [level](RegistrationSystem& r) { r.youlvl(level); });
  }
  // Sets a level before the user taps one. It runs while reg is only partly wired: the members
  // assigned further down, such as textMas and Signupnmenu, are not set yet, so youlvl() must not
  // depend on them.
  reg.youlvl(kLevels.front());
  row.y -= row.height;
  reg.togSavePrivecy =
      toggle(box, "togSavePrivecy", "أوافق على شروط الاستخدام والخصوصية", {kFieldWidth / 2 + 60, row.y}, 900);
  reg.togSavePrivecy->onValueChanged.add(reg, [](RegistrationSystem& r, bool) { r.savePrivcy(); });
  row.y -= 60;
  reg.textMas = message(row, "textMas", 44);
  reg.textMasPass = message(row, "textMasPass", 44);
  reg.textMasPrivcy = message(row, "textMasPrivcy", 44);
  button(box, "SignupButton", "تسجيل", {440, row.y - 20}, {280, 84})
      .onClick.add(reg, &RegistrationSystem::Signup_btn);
  button(box, "FacebookSignUp", "فيسبوك", {145, row.y - 20}, {270, 84}, kFacebookBlue)
      .onClick.add(reg, &RegistrationSystem::LoginFace);
  button(box, "GoogleSignUp", "Google", {-140, row.y - 20}, {260, 84}, kGoogleRed)
      .onClick.add(reg, &RegistrationSystem::googleRegister);
  button(box, "ToSignIn", "لديّ حساب", {-440, row.y - 20}, {300, 84}, kQuietButton)
      .onClick.add(reg, &RegistrationSystem::close_Sinup);
  row.y -= row.height + 10;
  reg.textMasSinup = message(row, "textMasSinup", 50);
  reg.Signup_loading = busy(box, "Signup_loading", {0, -kFormSize.y / 2 + 50});
}

void buildReset(Object& mainCanvas, RegistrationSystem& reg) {
  Object& box = form(mainCanvas, "Restpasswordmenu", "استعادة كلمة المرور");
  Row row{box, 200};
  reg.Restpassword_Email =
      field(row, "Restpassword_Email", "البريد الإلكتروني", ContentType::Standard, false);
  button(box, "ResetButton", "إرسال", {200, row.y - 40}, {360, 100})
      .onClick.add(reg, &RegistrationSystem::forgetpassword_btn);
  // Bound to the form itself, not to reg: it hides this form and changes the state of no other.
  button(box, "ResetClose", "رجوع", {-220, row.y - 40}, {360, 100}, kQuietButton)
      .onClick.add(box, [](Object& o) { o.setActive(false); });
  Object& popUp = uiBox(box, "Signin_pop_up", kCentre, {0, -300}, {900, 100});
  addImage(popUp, nullptr, Color::rgb255(255, 236, 150));
  popUp.setActive(false);
  // Two members of reg name the same form, so hiding it through one also hides it for the other.
  reg.Restpasswordmenu = box;
  reg.forgetpassword = box;
  reg.Signin_pop_up = popUp;
}

// The activation pop-up over the sign-in form: the code entry, then the result with a retry button or,
// once activated, the way back to sign in.
void buildEmailVerification(Object& mainCanvas, Object& signIn, EmailVerification& verification) {
  Object& menu = panel(mainCanvas, "Registration_menu", {1100, 760});
  label(menu, "Title", "تفعيل الحساب", {0, 300}, {1000, 100}, 56, kInk, TextAnchor::MiddleCenter);
  // The entry and result layers both fill the menu and take turns: whoever shows one must hide the
  // other.
  Object& entry = uiFill(menu, "pop_verification");
  label(entry, "Hint", "أدخل الرمز الذي وصلك بالبريد الإلكتروني", {0, 190}, {1000, 70}, kLabelSize, kInk,
        TextAnchor::MiddleCenter);
  Row row{entry, 80};
  verification.User_email = field(row, "User_email", "البريد الإلكتروني", ContentType::Standard, false);
  verification.Code = field(row, "Code", "رمز التفعيل", ContentType::IntegerNumber, false);
  button(entry, "SendCode", "تفعيل", {200, row.y - 60}, {360, 100})
      .onClick.add(verification, &EmailVerification::SendCode);
  button(entry, "CloseVerification", "رجوع", {-220, row.y - 60}, {360, 100}, kQuietButton)
      .onClick.add(verification, &EmailVerification::close_menu);

  Object& done = uiFill(menu, "pop_done");
  verification.info_txt =
      label(done, "info_txt", "", {0, 80}, {1000, 120}, 48, kInk, TextAnchor::MiddleCenter);
  // Stands at the same place as verification_btn below, so only one of the two may be visible at a
  // time.
  Button& retry = button(done, "okey_btn", "حاول مرة أخرى", {0, -140}, {420, 100}, kQuietButton);
  retry.onClick.add(verification, [](EmailVerification& v) {
    v.pop_done->setActive(false);
    v.pop_verification->setActive(true);
  });
  button(done, "verification_btn", "تسجيل الدخول", {0, -140}, {420, 100})
      .onClick.add(verification, &EmailVerification::close_menu);
  verification.Registration_menu = menu;
  verification.pop_verification = entry;
  verification.pop_done = done;
  // Stored as the object, not the Button, so that the component can show or hide it as a whole.
  verification.okey_btn = retry.object();
  // The chained call above does not keep the button it made, so it is fetched by name; the two
  // strings must stay equal.
  verification.verification_btn = done.find("verification_btn");
  verification.login_menu = signIn;
  done.setActive(false);
  verification.verification_btn->setActive(false);
  menu.setActive(false);

  // The sign-in form opens it with the e-mail typed there.
  button(signIn, "OpenVerification", "تفعيل الحساب", {-420, -164}, {400, 90}, kQuietButton)
      .onClick.add(verification, [](EmailVerification& v) {
        // The menu may have been left on its result layer, so each opening sets both layers again
        // and starts at the code entry.
        v.login_menu->setActive(false);
        v.Registration_menu->setActive(true);
        v.pop_verification->setActive(true);
        v.pop_done->setActive(false);
        // Found by the name given in buildSignIn(). If that name changes, the null checks skip the
        // copy silently. The text replaces whatever User_email held, even when the sign-in field
        // is empty. The form is already hidden here, so find() has to work on inactive objects.
        if (auto* email = v.login_menu->find("Sign_in_Email"))
          if (auto* typed = email->get<InputField>()) v.User_email->setText(typed->text());
      });
}

void buildProfile(Object& mainCanvas, RegistrationSystem& reg, ProfilePanel& profile, ChildProfiles& kids) {
  Object& box = form(mainCanvas, "profile", "الملف الشخصي");
  profile.profile_menu = box;
  reg.profile = box;
  const float right = kFormSize.x / 2 - 260;
  // Adds a caption and, to its left, an empty value text, and returns a reference to the value for
  // the ProfilePanel. It captures locals by reference, so it must not be kept beyond this
  // function.
  auto line = [&](const char* name, std::string_view caption, float y) {
    label(box, std::string(name) + " Label", caption, {right, y}, {380, 70}, kLabelSize);
    return Ref<Text>(label(box, name, "", {right - 420, y}, {440, 70}, kLabelSize));
  };
  profile.Usernametxt = line("Usernametxt", "الطفل", 320);
  profile.gendertxt = line("gendertxt", "الجنس", 240);
  profile.agetxt = line("agetxt", "العمر", 160);
  profile.fathernametxt = line("fathernametxt", "وليّ الأمر", 80);
  profile.Emailtxt = line("Emailtxt", "البريد", 0);
  profile.Emailtxt->alignment = TextAnchor::MiddleRight;
  const char* bars[] = {"الحروف", "الأرقام", "الألغاز", "الأشكال"};
  // Pointers to the panel's members let the loop fill them. The three arrays run in parallel: a
  // new bar needs its word, member and name at the same index, and the loop's count raised.
  Ref<UiImage>* fills[] = {&profile.Limage, &profile.Nimage, &profile.Pimage, &profile.Simage};
  const char* names[] = {"Limage", "Nimage", "Pimage", "Simage"};
  for (int i = 0; i < 4; ++i) {
    // The four bars are centred at y -100, -170, -240 and -310, below the text lines, which end at
    // 0.
    const float y = -100 - 70.0f * i;
    label(box, std::string(names[i]) + " Label", bars[i], {right, y}, {380, 60}, 36);
    *fills[i] = bar(box, names[i], {right - 420, y}, {440, 36});
  }
  // The children: the count, the drop-down and the add-child panel.
  const float left = -kFormSize.x / 2 + 280;
  label(box, "KidsLabel", "الأطفال", {left + 100, 320}, {200, 70}, kLabelSize);
  kids.numberKidsText = label(box, "numberKidsText", "", {left - 60, 320}, {100, 70}, kLabelSize, kInk,
                              TextAnchor::MiddleCenter);
  kids.choseKid = dropdown(box, "choseKid", {}, {left, 230}, {420, 80});
  button(box, "AddKidButton", "إضافة طفل", {left, 130}, {420, 90}, kQuietButton)
      .onClick.add(box, [](Object& o) {
        // Looked up at tap time because the add-child panel is only created further down in this
        // function.
        if (Object* panel = o.find("AddPanl")) panel->setActive(true);
      });
  // Lives on the profile form itself, unlike the other components, which sit on the "Account"
  // object.
  SocialIdDisplay& social = box.add<SocialIdDisplay>();
  button(box, "SocialLogin", "حساب فيسبوك", {left, 20}, {420, 90}, kFacebookBlue)
      .onClick.add(social, &SocialIdDisplay::Login);
  social.IdLogin =
      label(box, "IdLogin", "", {left, -70}, {420, 70}, kLabelSize, kInk, TextAnchor::MiddleCenter);
  button(box, "SignOut", "تسجيل الخروج", {left, -kFormSize.y / 2 + 90}, {420, 96}, Color::rgb255(200, 80, 70))
      .onClick.add(reg, &RegistrationSystem::Exit);

  Object& add = panel(box, "AddPanl", {760, 700});
  label(add, "AddTitle", "إضافة طفل", {0, 280}, {700, 90}, 48, kInk, TextAnchor::MiddleCenter);
  Row row{add, 170};
  kids.nameOfkid = field(row, "nameOfkid", "اسم الطفل", ContentType::Standard, true);
  // Index 0 is boy and index 1 is girl. The words are shaped here because dropdown() does not do
  // it, while label() goes through addArabicText().
  kids.gender =
      dropdown(add, "gender", {arabicDisplayText("ولد"), arabicDisplayText("بنت")}, {-150, row.y}, {300, 80});
  kids.lVl = dropdown(add, "lVl", kLevels, {200, row.y}, {240, 80});
  row.y -= kRowHeight;
  kids.DateMonth = dropdown(add, "DateMonth", kMonths, {-150, row.y}, {200, 80});
  kids.Dateyear = dropdown(add, "Dateyear", years(localToday()), {150, row.y}, {240, 80});
  row.y -= kRowHeight + 20;
  button(add, "AddKid", "إضافة", {150, row.y}, {260, 96}).onClick.add(kids, &ChildProfiles::buttoaddkid);
  button(add, "AddClose", "إغلاق", {-150, row.y}, {260, 96}, kQuietButton).onClick.add(add, [](Object& o) {
    o.setActive(false);
  });
  add.setActive(false);
  kids.AddPanl = add;
}

// The slots hang on the canvas, not inside the dimmed overlay, so closing the account forms does
// not hide them. They are anchored to the middle of the bottom edge and run from right to left,
// with centres at 570, 190, -190 and -570.
void buildPlanetBars(Object& canvas, PlanetBars& bars) {
  // Parallel arrays as in buildProfile(), but the third entry is colours here and puzzles there,
  // so the two sets are not interchangeable.
  const char* words[] = {"الحروف", "الأرقام", "الألوان", "الأشكال"};
  Ref<UiImage>* fills[] = {&bars.Planet_Letters, &bars.Planet_Numbers, &bars.Planet_Colors,
                           &bars.Planet_Shapes};
  const char* names[] = {"Planet_Letters", "Planet_Numbers", "Planet_Colors", "Planet_Shapes"};
  for (int i = 0; i < 4; ++i) {
    Object& slot =
        uiBox(canvas, std::string(names[i]) + " Slot", {0.5f, 0}, {570 - 380.0f * i, 60}, {320, 90});
    label(slot, "Label", words[i], {60, 20}, {200, 50}, 32, Color::white());
    *fills[i] = bar(slot, names[i], {0, -20}, {320, 26}, Color::rgb255(120, 220, 140));
  }
}

}  // namespace

// The sum reads from right to left: first number at x 220, plus, second number at -60, equals.
// Both numbers start empty, and the gate gets references to write them and to read the answer.
void buildAdditionGatePanel(Object& canvas, AdditionGate& gate) {
  Object& back = dimmed(canvas, "parentGO");
  Object& box = panel(back, "GateBox", {900, 620});
  label(box, "GateTitle", "للكبار فقط: ما ناتج الجمع؟", {0, 220}, {820, 90}, 48, kInk,
        TextAnchor::MiddleCenter);
  gate.txtNum1 = label(box, "txtNum1", "", {220, 70}, {160, 110}, 80, kInk, TextAnchor::MiddleCenter);
  label(box, "Plus", "+", {80, 70}, {80, 110}, 80, kInk, TextAnchor::MiddleCenter);
  gate.txtNum2 = label(box, "txtNum2", "", {-60, 70}, {160, 110}, 80, kInk, TextAnchor::MiddleCenter);
  label(box, "Equals", "=", {-180, 70}, {80, 110}, 80, kInk, TextAnchor::MiddleCenter);
  Object& answer = uiBox(box, "inputResult", kCentre, {0, -70}, {300, 100});
  addImage(answer, nullptr, kFieldColour, true);
  // Built by hand because field() would add a caption and use the smaller font of the forms.
  InputField& input = answer.add<InputField>();
  Text& typed = answer.addChild("Text").add<Text>();
  typed.object().makeRect().stretchToParent();
  typed.fontSize = 64;
  typed.color = kInk;
  input.textComponent = typed;
  input.contentType = ContentType::IntegerNumber;
  gate.inputResult = input;
  // Neither button gets a handler here; the gate receives the references instead.
  gate.btnConfirm = button(box, "btnConfirm", "تأكيد", {160, -230}, {260, 96});
  gate.btnClose = button(box, "btnClose", "إغلاق", {-160, -230}, {260, 96}, kQuietButton);
  // The dimmed layer is stored, not the box, so showing or hiding it takes the background and its
  // tap cover along.
  gate.parentGO = back;
  back.setActive(false);
}

AdditionGate& buildAccountScreens(Scene& scene) {
  Object& canvas = makeCanvas(scene, "AccountCanvas", kAccountCanvasOrder);
  // The components sit on an object of their own, apart from the canvas, so hiding a screen does
  // not deactivate the object its logic lives on.
  Object& holder = scene.create("Account");
  PlanetBars& bars = holder.add<PlanetBars>();
  buildPlanetBars(canvas, bars);
  ProfilePanel& profile = holder.add<ProfilePanel>();
  ChildProfiles& kids = holder.add<ChildProfiles>();
  RegistrationSystem& reg = holder.add<RegistrationSystem>();
  AdditionGate& gate = holder.add<AdditionGate>();
  // The components reach each other through these references, so they are set before any screen is
  // built.
  kids.write = profile;
  reg.write = profile;
  reg.Morekids = kids;
  gate.openlogin = reg;

  // In the top-right corner, clear of the sky the child taps for sparkles.
  Object& profileButton = uiBox(canvas, "ProfileButton", {1, 1}, {-110, -50}, {200, 70});
  addImage(profileButton, nullptr, kQuietButton, true);
  addArabicText(uiFill(profileButton, "Text"), "الوالدان", 36, Color::white()).alignment =
      TextAnchor::MiddleCenter;
  // A tap starts the sum and opens no form directly.
  profileButton.add<Button>().onClick.add(gate, &AdditionGate::GenerateEq);
  // Parent of every form, so hiding this one object closes whichever is open.
  Object& mainCanvas = dimmed(canvas, "MainCanves");
  buildSignIn(mainCanvas, reg);
  buildSignUp(mainCanvas, reg);
  buildReset(mainCanvas, reg);
  buildProfile(mainCanvas, reg, profile, kids);
  // Must come after buildSignIn(), which creates "Signinmenu": the result of find() is
  // dereferenced without a check.
  buildEmailVerification(mainCanvas, *mainCanvas.find("Signinmenu"), holder.add<EmailVerification>());
  // Centred at 660, 500, just outside the corner of a form at 640, 480. It hides only the overlay
  // and leaves each form's own active state as it was.
  button(mainCanvas, "CloseAccount", "×", {kFormSize.x / 2 + 20, kFormSize.y / 2 + 20}, {90, 90},
         kQuietButton)
      .onClick.add(mainCanvas, [](Object& o) { o.setActive(false); });
  mainCanvas.setActive(false);
  buildWelcome(canvas, reg, profile);
  buildAdditionGatePanel(canvas, gate);
  reg.MainCanves = mainCanvas;
  // The builders return nothing, so both forms are looked up by the names they pass to form(); a
  // rename there must be repeated here.
  reg.Signinmenu = mainCanvas.find("Signinmenu");
  reg.Signupnmenu = mainCanvas.find("Signupnmenu");
  buildSchoolScreens(canvas, profile);
  return gate;
}

}  // namespace lawh
