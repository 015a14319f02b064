/*
 * Loads the signed-in parent's children into the settings store, keeps one of them chosen, and
 * fetches that child's progress. The settings are the shared state: fetchChildren writes one set
 * of keys per list index, ChosekidDropDown copies the chosen set to the keys without an index, and
 * the progress routines take the student id from there. Each answer is stored first and the panel
 * is redrawn after it. Adding a child ends by loading the whole list again.
 */
#include "account/child_profiles.h"

#include <algorithm>

#include "account/account_client.h"
#include "account/birthday.h"
#include "account/child_details.h"
#include "account/profile_panel.h"
#include "account/progress_marks.h"
#include "account/read_answer.h"
#include "account/records/kid_records.h"
#include "account/records/progress_records.h"
#include "account/records/sign_records.h"
#include "engine/controls/dropdown.h"
#include "engine/controls/input_field.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "platform/arabic_display.h"
#include "shell/settings_keys.h"

namespace lawh {

namespace {

std::string optionText(const Ref<Dropdown>& drop) {
  // An empty list has to return early, since clamp would otherwise get an upper limit of -1, below
  // its lower one.
  if (!drop || drop->options.empty()) return {};
  return drop->options[std::clamp(drop->value(), 0, int(drop->options.size()) - 1)].text;
}

int childId(const std::string& pk) {
  // stoi throws on a text that does not begin with a number and on one too large for an int.
  // Returning 0 keeps one such id from ending the loop over the children.
  try {
    return std::stoi(pk);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

void ChildProfiles::start() {
  // A clock set before the start is kept; the device's date is only the default.
  if (!today) today = localToday;
  SettingsStore& settings = engine().settings();
  if (settings.getInt(keys::kUserLogin) == 1)
    getAllKids();
  else if (!settings.hasKey(keys::kUser))
    settings.setInt(keys::kUser, 0);
}

void ChildProfiles::getAllKids() {
  startRoutine(fetchChildren(), "getAllKids");
}

Routine ChildProfiles::fetchChildren() {
  // The handler is disconnected before the options are cleared and connected again once the new
  // ones are in, so rebuilding the list cannot choose a child.
  chosen_.disconnect();
  if (choseKid) choseKid->clearOptions();
  names.clear();
  AccountClient* client = AccountClient::of(engine());
  if (!client) co_return;
  auto request = client->get("/api/get-registred-kids/", true);
  co_await request;
  auto answer = readAnswer<records::KidList>(*request, engine().log(), "get-registred-kids");
  if (!answer) co_return;

  SettingsStore& settings = engine().settings();
  for (int i = 0; i < int(answer->data.size()); ++i) {
    const records::KidEntry& kid = answer->data[i];
    settings.setInt(keys::childUserId(i), childId(kid.pk));
    settings.setString(keys::childFirstName(i), kid.fields.kid_name);
    // All children share this one key, so the last entry's father name remains. addkid() sends it
    // with a new child.
    settings.setString(keys::kFatherName, kid.fields.father_name);
    settings.setInt(keys::kNumberOfKid, i + 1);
    settings.setString(keys::childGender(i), kid.fields.gender);
    settings.setString(keys::childAge(i), kid.fields.age);
    names.push_back(kid.fields.kid_name);
    // The remembered choice is a position in the list, so the student id is looked up again from
    // this answer. The progress request started below reads it.
    if (i == settings.getInt(keys::kUser)) settings.setInt(keys::kUserid, childId(kid.pk));
  }
  const int count = settings.getInt(keys::kNumberOfKid);
  if (numberKidsText) showArabic(*numberKidsText, std::to_string(count));
  if (choseKid) {
    std::vector<std::string> shown;
    for (const std::string& name : names) shown.push_back(arabicDisplayText(name));
    choseKid->addOptions(shown);
    // The handler calls into this object, and the connection is kept in chosen_ so that the next
    // load can drop it.
    chosen_ = choseKid->onValueChanged.connect([this](int index) { ChosekidDropDown(index); });
    choseKid->object().setActive(count > 1);
  }
  if (write) write->StudentInfo();
  startRoutine(GetProgressesOfStudentAPI(), "GetProgressesOfStudentAPI");
  int chosen = settings.getInt(keys::kUser);
  if (choseKid) {
    // Set without notifying, because ChosekidDropDown is called directly below; a notification
    // would run the whole choice twice.
    choseKid->setValueWithoutNotify(chosen);
    chosen = choseKid->value();  // limited to the list's length
  }
  // Called even when the choice has not changed, since the names, ids and details behind the index
  // may have.
  ChosekidDropDown(chosen);
}

void ChildProfiles::ChosekidDropDown(int index) {
  SettingsStore& settings = engine().settings();
  settings.setInt(keys::kUser, index);
  // The student id must be stored before the progress routines start, as both build their form
  // from it.
  settings.setInt(keys::kUserid, settings.getInt(keys::childUserId(index)));
  settings.setString(keys::kFirstName, settings.getString(keys::childFirstName(index)));
  storeChosenChildDetails(settings, index, today ? today() : localToday());
  // Marks of the former child go now; GetProgressesOfStudentAPI sets the new child's when its
  // answer arrives.
  clearCompletedLevels(settings);
  // An answer still on its way is about the child chosen before; it must not mark this one's levels.
  stopRoutine("GetAllProgressesOfStudent");
  stopRoutine("GetProgressesOfStudentAPI");
  startRoutine(GetAllProgressesOfStudent(), "GetAllProgressesOfStudent");
  if (write) {
    // Shows the stored values at once; the two routines call writedata again when their answers
    // are in.
    write->writedata();
    write->StudentInfo();
  }
  startRoutine(GetProgressesOfStudentAPI(), "GetProgressesOfStudentAPI");
}

void ChildProfiles::buttoaddkid() {
  startRoutine(addkid(), "addkid");
}

Routine ChildProfiles::addkid() {
  SettingsStore& settings = engine().settings();
  AccountClient* client = AccountClient::of(engine());
  // The limit is checked against the count stored by the last load of the list, before anything is
  // sent.
  if (settings.getInt(keys::kNumberOfKid) >= kMostChildren || !client) co_return;
  records::RegisterKidForm form;
  form.name = nameOfkid ? nameOfkid->text() : "";
  // The form asks only for the child's own name, so the stored father name fills all three family
  // fields.
  form.father_name = form.last_name = form.mother_name = settings.getString(keys::kFatherName);
  // The dropdown's value is already the zero-based month formDate expects: value 9 with year
  // "2015" gives "01/10/2015".
  form.age = formDate(DateMonth ? DateMonth->value() : 0, optionText(Dateyear));
  const int genderIndex = gender ? gender->value() : -1;
  // A missing dropdown counts as -1, and any index other than 0 or 1 sends an empty gender.
  form.gender = genderIndex == 0 ? "male" : genderIndex == 1 ? "female" : "";
  form.level = optionText(lVl);
  auto request = client->postForm("/api/register-kid/", records::toForm(form), true);
  co_await request;
  auto answer = readAnswer<records::SignUpAnswer>(*request, engine().log(), "register-kid");
  // A readable answer can still be a refusal: only status 1 counts as registered. Otherwise the
  // panel stays open with the typed name in it.
  if (!answer || answer->status != 1) co_return;
  if (AddPanl) AddPanl->setActive(false);
  getAllKids();
  if (nameOfkid) nameOfkid->setText("");
}

Routine ChildProfiles::GetAllProgressesOfStudent() {
  AccountClient* client = AccountClient::of(engine());
  if (!client) co_return;
  SettingsStore& settings = engine().settings();
  // The id is copied into the form before the wait, so the request stays about this child even if
  // the choice changes meanwhile.
  records::StudentIdForm form{settings.getInt(keys::kUserid)};
  auto request = client->postForm("/api/get_student_all_progress/", records::toForm(form), true);
  co_await request;
  auto answer = readAnswer<records::Performance>(*request, engine().log(), "get_student_all_progress");
  if (!answer) co_return;
  settings.setFloat(keys::kLettersPerformance, float(answer->letters_performance));
  settings.setFloat(keys::kNumbersPerformance, float(answer->numbers_performance));
  settings.setFloat(keys::kPuzzlesPerformance, float(answer->puzzles_performance));
  settings.setFloat(keys::kShapesPerformance, float(answer->shapes_performance));
  // Redrawn only after all four values are stored, so the panel does not mix old and new ones.
  if (write) write->writedata();
}

Routine ChildProfiles::GetProgressesOfStudentAPI() {
  AccountClient* client = AccountClient::of(engine());
  if (!client) co_return;
  records::StudentIdForm form{engine().settings().getInt(keys::kUserid)};
  auto request = client->postForm("/api/get_student_progress/", records::toForm(form), true);
  co_await request;
  auto answer = readAnswer<records::PerformanceDetail>(*request, engine().log(), "get_student_progress");
  if (!answer) co_return;
  // Marks are added to levels that ChosekidDropDown has cleared, which is why it stops an older
  // request of this kind before starting another.
  markCompletedLevels(*answer, engine().settings());
  if (write) write->writedata();
}

}  // namespace lawh
