/*
 * Shows the stored profile of the chosen child and handles the welcome panel, the student check
 * and signing out. The settings store is the source: refresh() copies it to the controls after a
 * short wait, while deletdata() wipes the account and blanks the same controls. The server is
 * asked just for the student status, whose answer is stored and decides the two school buttons.
 * start() may mute the app and turn it to portrait, which Skip() undoes.
 */
#include "account/profile_panel.h"

#include <algorithm>

#include "account/account_client.h"
#include "account/child_details.h"
#include "account/forget_account.h"
#include "account/form_controls.h"
#include "account/read_answer.h"
#include "account/records/kid_records.h"
#include "engine/app_services.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/set_active.h"
#include "engine/settings_store.h"
#include "shell/settings_keys.h"

namespace lawh {

namespace {

using form_controls::showText;

constexpr float kRefreshDelaySeconds = 0.5f;
constexpr float kFullBar = 50;  // a performance of 50 or more fills its bar

// The clamp keeps the fill between 0 and 1: 25 / 50 gives 0.5, while 80 / 50 gives 1.6 and is cut
// to 1.
void setFill(const Ref<UiImage>& image, float performance) {
  if (image) image->fillAmount = std::clamp(performance / kFullBar, 0.0f, 1.0f);
}

}  // namespace

void ProfilePanel::start() {
  SettingsStore& settings = engine().settings();
  const int login = settings.getInt(keys::kUserLogin);
  if (login == 1) {
    writedata();
    setActive(Welcome_menu, false);
    if (Msg) Msg->interactable = true;
  } else if (login == 0) {
    if (Msg) Msg->interactable = false;
  }
  // Tested apart from the branches above, so a login value other than 0 or 1 also reaches the
  // welcome panel, though it leaves Msg as it was.
  if (login != 1 && settings.getInt(keys::kSplashLogin) != 1) {
    setActive(Welcome_menu, true);
    engine().audio().mixer().setMasterVolume(0);
    engine().app().setOrientation(Orientation::Portrait);
  }
}

void ProfilePanel::writedata() {
  startRoutine(refresh(), "writedata");
}

// Unlike writedata(), does nothing unless the user is signed in.
void ProfilePanel::RefreshData() {
  if (engine().settings().getInt(keys::kUserLogin) == 1) writedata();
}

Routine ProfilePanel::refresh() {
  if (Msg) Msg->interactable = true;
  // The store is read after this wait, so values written during the half second are the ones
  // shown.
  co_await WaitSeconds{kRefreshDelaySeconds};
  SettingsStore& settings = engine().settings();
  showText(Usernametxt, settings.getString(keys::kFirstName));
  showText(fathernametxt, settings.getString(keys::kFatherName));
  showText(Emailtxt, settings.getString(keys::kUserEmail));
  // Any result other than 0 or 1 keeps the gender text and pictures already on the panel.
  const auto gender = profileGender(settings);
  if (gender == 0) {
    showText(gendertxt, "ولد");
    showPicture(boy);
  } else if (gender == 1) {
    showText(gendertxt, "بنت");
    showPicture(girl);
  }
  showText(agetxt, std::to_string(settings.getInt(keys::kAge)) + "  سنوات");
  setFill(Limage, settings.getFloat(keys::kLettersPerformance));
  setFill(Nimage, settings.getFloat(keys::kNumbersPerformance));
  setFill(Pimage, settings.getFloat(keys::kPuzzlesPerformance));
  setFill(Simage, settings.getFloat(keys::kShapesPerformance));
  // Activated after the controls are filled, so the menu does not open on the previous values.
  setActive(profile_menu, true);
  settings.flush();
}

void ProfilePanel::showPicture(const std::shared_ptr<Sprite>& picture) {
  if (mainbtn) mainbtn->sprite = picture;
  if (profile) profile->sprite = picture;
}

void ProfilePanel::StudentInfo() {
  startRoutine(studentCheck(), "StudentInfo");
}

Routine ProfilePanel::studentCheck() {
  AccountClient* client = AccountClient::of(engine());
  if (!client) co_return;
  auto request = client->get("/api/studentInfo/", true);
  co_await request;
  auto answer = readAnswer<records::StudentInfo>(*request, engine().log(), "studentInfo");
  // A failed call or unreadable answer leaves the stored flag and both buttons as they were.
  if (!answer) co_return;
  const bool student = answer->status == 1;
  engine().settings().setFloat(keys::kIsStudent, student ? 1.0f : 0.0f);
  setActive(notfButton, student);
  setActive(massegButon, student);
}

void ProfilePanel::deletdata() {
  forgetAccount(engine());
  // Loops over pointers, so the component's own references are used rather than copies. The
  // account is forgotten first, and the blanks do not depend on what the store still holds.
  for (const auto* field : {&Usernametxt, &Emailtxt, &fathernametxt, &mothernametxt, &gendertxt, &agetxt})
    showText(*field, "");
  showPicture(orginalimg);
  for (const auto* bar : {&Limage, &Nimage, &Pimage, &Simage}) setFill(*bar, 0);
}

void ProfilePanel::Skip() {
  setActive(Welcome_menu, false);
  engine().app().setOrientation(Orientation::LandscapeLeft);
  engine().audio().mixer().setMasterVolume(1);  // the welcome panel silenced the app
}

}  // namespace lawh
