#include "account/content_lists.h"

#include <charconv>

#include "account/account_client.h"
#include "account/read_answer.h"
#include "account/records/content_records.h"
#include "engine/engine.h"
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

ContentLists::ContentLists() = default;
ContentLists::~ContentLists() = default;

void ContentLists::awake() {
  ListAllLetters();
  ListAllNumbers();
  ListAllShapes();
  ListAllPaints();
}

template <class Record>
Routine ContentLists::fetch(std::string path, std::vector<records::ContentEntry> Record::*list,
                            std::vector<records::ContentEntry>& keep, std::string (*key)(int)) {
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

void ContentLists::ListAllLetters() {
  startRoutine(fetch("/api/get_letters/", &records::LetterList::letters, ListLetters, keys::lettersList));
}
void ContentLists::ListAllNumbers() {
  startRoutine(fetch("/api/get_numbers/", &records::NumberList::numbers, ListNumbers, keys::numbersList));
}
void ContentLists::ListAllShapes() {
  // The shapes list comes as a LetterList, under "letters".
  startRoutine(fetch("/api/get_shapes/", &records::LetterList::letters, ListShapes, keys::shapesList));
}
void ContentLists::ListAllPaints() {
  startRoutine(fetch("/api/get_paints/", &records::PaintList::paints, ListPaints, keys::paintsList));
}

}  // namespace lawh
