// The account's children and the student check.
#include "account/records/kid_records.h"
#include "account/records/sign_records.h"
#include "server/api/access.h"
#include "server/api/answer_texts.h"
#include "server/api/kid_form.h"
#include "server/api/route.h"
#include "server/http/json_answer.h"

namespace lawh::server {
namespace {

// Lists the signed-in account's children. An account without children gets the same success answer
// with an empty list.
void registeredKids(Call& call) {
  Id account_id = signedInAccount(call);
  records::KidList answer{"kids", 1, "success", "", {}};
  for (const auto& kid : call.context.storage.kids(account_id)) {
    // The values are placed by position, so their order must match the record's fields; the last
    // one is sent empty.
    answer.data.push_back({"kids.kid",
                           std::to_string(kid.id),
                           {kid.data.name, kid.data.father_name, kid.data.gender, kid.data.age, ""}});
  }
  sendRecord(call.response, answer);
}

// Adds a child to the signed-in account. Malformed fields end in a RequestError, while an empty
// name or a full account is answered with an ordinary record whose first value is 0 in place of 1.
void registerKid(Call& call) {
  Id account_id = signedInAccount(call);
  auto f = call.form({{"name", FieldKind::line, 100},
                      {"father_name", FieldKind::line, 100},
                      {"last_name", FieldKind::line, 100},
                      {"mother_name", FieldKind::line, 100},
                      {"age", FieldKind::line, 10},
                      {"gender", FieldKind::line, 6, /*optional=*/true},
                      {"className", FieldKind::line, 100},
                      {"telephone", FieldKind::line, 32},
                      {"mobile", FieldKind::line, 32},
                      {"level", FieldKind::line, 32}});
  // This form posts the child's own name under "name"; kidFromForm takes the field's name as a
  // parameter because forms differ in it.
  KidData kid = kidFromForm(f, "name");
  if (kid.name.empty())
    return sendRecord(call.response, records::SignUpAnswer{0, "kid", "error", texts::kEmptyFields});
  // The limit goes into the storage call along with the child, and the result tells whether it was
  // reached, so this handler does no separate count beforehand.
  auto result = call.context.storage.addKid(account_id, kid, call.context.settings.max_kids,
                                            call.context.now(), nullptr);
  if (result == AddKidResult::limit_reached)
    return sendRecord(call.response, records::SignUpAnswer{0, "kid", "error", texts::kKidLimit});
  sendRecord(call.response, records::SignUpAnswer{1, "kid", "success", texts::kKidAdded});
}

// A child of the account who is a school's student makes the account a student's: the first
// enrolled child's school answers.
void studentInfo(Call& call) {
  Id account_id = signedInAccount(call);
  auto enrolments = call.context.storage.enrolments(account_id);
  records::StudentInfo answer;
  // front() needs a non-empty list, hence the test. Without an enrolment the answer keeps the
  // values StudentInfo starts with.
  if (!enrolments.empty()) answer = {static_cast<int>(enrolments.front().school_id), 1};
  sendRecord(call.response, answer);
}

}  // namespace

// The path spellings, such as "registred", are what clients request, so correcting one here would
// break them.
std::vector<Route> kidRoutes() {
  return {{Method::get, "/api/get-registred-kids/", registeredKids},
          {Method::post, "/api/register-kid/", registerKid},
          {Method::get, "/api/studentInfo/", studentInfo}};
}

}  // namespace lawh::server
