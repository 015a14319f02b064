/*
 * Carries progress out and performance in, with the settings store as the meeting point. Posting
 * takes the child's id from the settings and hands a record to the progress queue without waiting
 * for an answer. Fetching sends the same id, waits, writes four figures back to the settings and
 * only then has the profile component redraw.
 */
#include "account/content.h"

#include "account/account_client.h"
#include "account/progress_queue.h"
#include "account/read_answer.h"
#include "account/records/progress_records.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "shell/settings_keys.h"

namespace lawh {

Routine Content::postlevel(Engine& engine, int content_id, int progress) {
  // The id is read here, so progress queued for one child stays with that child when another is
  // chosen later.
  ProgressQueue::of(engine).add({engine.settings().getInt(keys::kUserid), content_id, progress});
  co_return;
}

bool Content::postIfSignedIn(Component& caller, int content_id, int progress) {
  if (caller.engine().settings().getInt(keys::kUserLogin) != 1) return false;
  caller.startRoutine(postlevel(caller.engine(), content_id, progress), "postlevel");
  return true;
}

void Content::awake() {
  // ProfileWriter is no Component, so a cross-cast finds it; with several on the object the last
  // one wins.
  for (Component* c : object().getAll<Component>())
    if (dynamic_cast<ProfileWriter*>(c)) write = Ref<Component>(c);
  instance = Ref<Content>(this);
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
  auto answer = readAnswer<records::Performance>(*request, engine().log(), "get_student_all_progress");
  // A failed or unreadable answer keeps the four older figures and skips the redraw.
  if (!answer) co_return;
  SettingsStore& s = engine().settings();
  s.setFloat(keys::kLettersPerformance, float(answer->letters_performance));
  s.setFloat(keys::kNumbersPerformance, float(answer->numbers_performance));
  s.setFloat(keys::kPuzzlesPerformance, float(answer->puzzles_performance));
  s.setFloat(keys::kShapesPerformance, float(answer->shapes_performance));
  if (auto* profile = dynamic_cast<ProfileWriter*>(write.get())) profile->writedata();
}

}  // namespace lawh
