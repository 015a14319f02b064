// Progress posts and the two progress downloads of a child.
#include "account/records/progress_records.h"
#include "server/api/access.h"
#include "server/api/answer_texts.h"
#include "server/api/route.h"
#include "server/http/json_answer.h"
#include "server/http/request_error.h"
#include "server/progress/performance.h"

namespace lawh::server {
namespace {

// The upper end of the accepted range, inclusive: 100 is stored and 101 is refused.
constexpr int kMaxProgress = 100;

// Stores one child's progress on one content item. Ownership, range and content are all checked
// before setProgress, so a refused post changes nothing.
void updateProgress(Call& call) {
  Id account_id = signedInAccount(call);
  auto f = call.form({{"student-id", FieldKind::integer},
                      {"content-id", FieldKind::integer},
                      {"progress", FieldKind::integer}});
  Id kid_id = f.integer("student-id");
  // The kid id comes from the client, so it has to be tied to the signed-in account before
  // anything is written under it.
  requireOwnKid(call, account_id, kid_id);
  int progress = f.integer("progress");
  if (progress < 0 || progress > kMaxProgress) throw RequestError(400, "field \"progress\" must be 0 to 100");
  Id content_id = f.integer("content-id");
  // The id must be in the catalogue, which keeps progress from being stored for content that does
  // not exist.
  if (!call.context.catalogue.find(content_id))
    throw RequestError(400, "field \"content-id\" names no content");
  call.context.storage.setProgress(kid_id, content_id, progress, call.context.now());
  sendStatus(call.response, 200, 1, texts::kSaved);
}

// The child of a "student_id" form, once the caller is known to be its parent.
Id ownKidOfForm(Call& call) {
  // The account is settled before the form is read, and the id is returned only after the
  // ownership check. Both download handlers start here, so neither reads progress for an unchecked
  // child.
  Id account_id = signedInAccount(call);
  auto f = call.form({{"student_id", FieldKind::integer}});
  Id kid_id = f.integer("student_id");
  requireOwnKid(call, account_id, kid_id);
  return kid_id;
}

// A template because the short and the detailed answer are separate record types that share these
// member names. It also sets status to 1, so callers need not.
template <class Answer>
void fillPerformance(Answer& answer, const Performance& p) {
  answer.status = 1;
  answer.letters_performance = p.letters;
  answer.numbers_performance = p.numbers;
  answer.shapes_performance = p.shapes;
  answer.puzzles_performance = p.puzzles;
}

// Answers with the four summary figures alone. The stored progress is indexed first because
// performanceOf works from that index and the catalogue together.
void allProgress(Call& call) {
  Id kid_id = ownKidOfForm(call);
  auto progress = indexProgress(call.context.storage.progress(kid_id));
  records::Performance answer;
  fillPerformance(answer, performanceOf(call.context.catalogue, progress));
  sendRecord(call.response, answer);
}

// Letter i of the catalogue answers under the i-th letter key, number i under "num" + (i + 1).
template <std::size_t N>
void fillTexts(std::array<std::string, N>& out, const std::vector<std::string>& texts) {
  // Stops at the shorter of the two. With N = 10 and 8 texts, slots 8 and 9 keep what they held;
  // with 12 texts, the last two are left out.
  for (std::size_t i = 0; i < N && i < texts.size(); ++i) out[i] = texts[i];
}

// Answers with the same summary as allProgress plus a text for each letter and number. The index
// is built once and serves both parts, so they describe the same state.
void studentProgress(Call& call) {
  Id kid_id = ownKidOfForm(call);
  const auto& catalogue = call.context.catalogue;
  auto progress = indexProgress(call.context.storage.progress(kid_id));
  records::PerformanceDetail answer;
  fillPerformance(answer, performanceOf(catalogue, progress));
  // Slots are filled by position in the catalogue's list, so reordering the letters or numbers
  // there would move a text under another key.
  fillTexts(answer.letters_content.values, progressTexts(catalogue.list(ContentKind::letter), progress));
  fillTexts(answer.numbers_content.values, progressTexts(catalogue.list(ContentKind::number), progress));
  sendRecord(call.response, answer);
}

}  // namespace

// The two downloads are posts as well, since the child's id arrives as a form field.
std::vector<Route> progressRoutes() {
  return {{Method::post, "/api/update-student-progress/", updateProgress},
          {Method::post, "/api/get_student_all_progress/", allProgress},
          {Method::post, "/api/get_student_progress/", studentProgress}};
}

}  // namespace lawh::server
