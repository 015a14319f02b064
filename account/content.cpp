#include "account/content.h"

#include <charconv>

#include "account/account_client.h"
#include "account/read_answer.h"
#include "account/records/content_records.h"
#include "account/records/progress_records.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "shell/settings_keys.h"

namespace lawh {

namespace {

// "pk" holds the content id as decimal text; anything else reads as 0.
int contentId(const std::string& pk) {
  int id = 0;
  auto [end, ec] = std::from_chars(pk.data(), pk.data() + pk.size(), id);
  return ec == std::errc() && end == pk.data() + pk.size() ? id : 0;
}

}  // namespace

Routine Content::postlevel(Engine& engine, int content_id, int progress) {
  AccountClient* client = AccountClient::of(engine);
  if (!client) {
    engine.log().write("postlevel: no account client");
    co_return;
  }
  records::ProgressForm form{engine.settings().getInt(keys::kUserid), content_id, progress};
  auto request = client->postForm("/api/update-student-progress/", records::toForm(form), true);
  co_await request;
  if (request->ok())
    engine.log().write("progress posted: content " + std::to_string(content_id) + " at " +
                       std::to_string(progress));
}

bool Content::postIfSignedIn(Component& caller, int content_id, int progress) {
  if (caller.engine().settings().getInt(keys::kUserLogin) != 1) return false;
  caller.startRoutine(postlevel(caller.engine(), content_id, progress), "postlevel");
  return true;
}

void Content::awake() {
  for (Component* c : object().getAll<Component>())
    if (dynamic_cast<ProfileWriter*>(c)) write = Ref<Component>(c);
  instace = Ref<Content>(this);
  AccountClient* client = AccountClient::of(engine());
  if (client && client->hasToken()) startRoutine(postlevelbar(), "postlevelbar");
}

void Content::GetPer() {
  startRoutine(postlevelbar(), "postlevelbar");
}

Routine Content::postlevelbar() {
  AccountClient* client = AccountClient::of(engine());
  if (!client) co_return;
  records::StudentIdForm form{engine().settings().getInt(keys::kUserid)};
  auto request = client->postForm("/api/get_student_all_progress/", records::toForm(form), true);
  co_await request;
  auto answer = readAnswer<records::Rootperformance>(*request, engine().log(), "get_student_all_progress");
  if (!answer) co_return;
  SettingsStore& s = engine().settings();
  s.setFloat(keys::kLettersPerformance, float(answer->letters_performance));
  s.setFloat(keys::kNumbersPerformance, float(answer->numbers_performance));
  s.setFloat(keys::kPuzzlesPerformance, float(answer->puzzles_performance));
  s.setFloat(keys::kShapesPerformance, float(answer->shapes_performance));
  if (auto* profile = dynamic_cast<ProfileWriter*>(write.get())) profile->writedata();
}

ContentsAPIsScr::ContentsAPIsScr() = default;
ContentsAPIsScr::~ContentsAPIsScr() = default;

void ContentsAPIsScr::awake() {
  ListAllLetters();
  ListAllNumbers();
  ListAllShapes();
  ListAllPaints();
}

template <class Record>
Routine ContentsAPIsScr::fetch(std::string path, std::vector<records::Letters> Record::*list,
                               std::vector<records::Letters>& keep, std::string (*key)(int)) {
  AccountClient* client = AccountClient::of(engine());
  if (!client) co_return;
  auto request = client->get(path, false);
  co_await request;
  auto answer = readAnswer<Record>(*request, engine().log(), path);
  if (!answer) co_return;  // stored ids stay as they were
  keep = (*answer).*list;
  // Entries beyond a shorter list keep their older ids.
  for (std::size_t i = 0; i < keep.size(); ++i)
    engine().settings().setInt(key(int(i)), contentId(keep[i].pk));
}

void ContentsAPIsScr::ListAllLetters() {
  startRoutine(fetch("/api/get_letters/", &records::ListAllLetters::letters, ListLetters, keys::lettersList));
}
void ContentsAPIsScr::ListAllNumbers() {
  startRoutine(fetch("/api/get_numbers/", &records::ListAllnumbers::numbers, ListNumbers, keys::numbersList));
}
void ContentsAPIsScr::ListAllShapes() {
  // The shapes list comes as ListAllLetters, under "letters".
  startRoutine(fetch("/api/get_shapes/", &records::ListAllLetters::letters, ListShapes, keys::shapesList));
}
void ContentsAPIsScr::ListAllPaints() {
  startRoutine(fetch("/api/get_paints/", &records::ListAllpaints::paints, ListPaints, keys::paintsList));
}

}  // namespace lawh
