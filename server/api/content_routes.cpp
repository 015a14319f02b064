// The four content lists, open to everyone. Shapes answer under "letters", as the app reads them.
#include "account/records/content_records.h"
#include "server/api/route.h"
#include "server/http/json_answer.h"

namespace lawh::server {
namespace {

// Copies the catalogue's items of one kind, in the order list() gives them, into the record form
// the four handlers share. The numeric id is written as decimal text, so item 7 goes out as "7".
std::vector<records::ContentEntry> entries(const ContentCatalogue& catalogue, ContentKind kind) {
  std::vector<records::ContentEntry> list;
  for (const auto& item : catalogue.list(kind))
    list.push_back({"content.content", std::to_string(item.id), {item.title, item.symbol, item.note}});
  return list;
}

void letters(Call& call) {
  sendRecord(call.response, records::LetterList{entries(call.context.catalogue, ContentKind::letter)});
}
void numbers(Call& call) {
  sendRecord(call.response, records::NumberList{entries(call.context.catalogue, ContentKind::number)});
}
void shapes(Call& call) {
  sendRecord(call.response, records::LetterList{entries(call.context.catalogue, ContentKind::shape)});
}
void paints(Call& call) {
  sendRecord(call.response, records::PaintList{entries(call.context.catalogue, ContentKind::paint)});
}

}  // namespace

// No route here names a Work, so each one takes Route's default, quick, and runs on the poll
// thread that received the request. A handler that waits on something slow would hold up that
// thread's other requests.
std::vector<Route> contentRoutes() {
  return {{Method::get, "/api/get_letters/", letters},
          {Method::get, "/api/get_numbers/", numbers},
          {Method::get, "/api/get_shapes/", shapes},
          {Method::get, "/api/get_paints/", paints}};
}

}  // namespace lawh::server
