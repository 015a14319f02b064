// Messages with the school, notifications and events, for the parents of students.
#include "account/records/message_records.h"
#include "account/records/notification_records.h"
#include "server/api/access.h"
#include "server/api/answer_texts.h"
#include "server/api/route.h"
#include "server/http/json_answer.h"
#include "server/http/request_error.h"

namespace lawh::server {
namespace {

// Passed as the limit of the "content_message" field rule.
constexpr std::size_t kMaxMessageChars = 2000;

// The message and event-side records carry flags as text, and these capitalised words are what
// goes out.
const char* trueFalse(bool value) {
  return value ? "True" : "False";
}

// Lists the messages storage returns for the signed-in account, with ids and flags turned into
// text. The values are positional, so a change in the record's field order has to be followed
// here.
void messageList(Call& call) {
  Id account_id = signedInAccount(call);
  records::MessageList answer{"", 1, {}};
  for (const auto& m : call.context.storage.messages(account_id)) {
    answer.messages_list.push_back({m.content, m.date, std::to_string(m.from_user_id), std::to_string(m.id),
                                    trueFalse(m.read), m.kid_class_id, std::to_string(m.to_user_id),
                                    trueFalse(m.trash)});
  }
  sendRecord(call.response, answer);
}

// A parent writes to the school of the first enrolled child.
void addMessage(Call& call) {
  Id account_id = signedInAccount(call);
  auto f = call.form({{"content_message", FieldKind::multiline, kMaxMessageChars}});
  // The field rule limits the length, and this line adds that the text may not be empty.
  if (f.text("content_message").empty()) throw RequestError(400, "field \"content_message\" is empty");
  auto enrolments = call.context.storage.enrolments(account_id);
  // Besides refusing the caller, this guards the front() calls below, which need at least one
  // enrolment.
  if (enrolments.empty()) throw RequestError(403, texts::kNotAStudentParent);
  Message message;
  message.from_user_id = account_id;
  // The receiver is a school's id, not an account's. The admin command "inbox" finds the message
  // by this same value, and the class name comes from the same enrolment so that the two agree.
  message.to_user_id = enrolments.front().school_id;
  message.kid_class_id = enrolments.front().class_name;
  message.content = f.text("content_message");
  message.date = call.context.now();
  call.context.storage.addMessage(message);
  sendStatus(call.response, 200, 1, texts::kSent);
}

// Marks one message as read for the signed-in account.
void setRead(Call& call) {
  Id account_id = signedInAccount(call);
  auto f = call.form({{"message_id", FieldKind::integer}});
  // The account id goes along with the message id, so storage can refuse a message that is not the
  // caller's; a false result becomes a 403.
  if (!call.context.storage.markRead(f.integer("message_id"), account_id))
    throw RequestError(403, texts::kNotYours);
  sendStatus(call.response, 200, 1, texts::kSaved);
}

// Lists the account's unread notifications. Fetching them does not mark them as read here, so this
// handler makes no change of its own.
void unreadNotifications(Call& call) {
  Id account_id = signedInAccount(call);
  records::NotificationList answer{1, {}};
  for (const auto& n : call.context.storage.unreadNotifications(account_id)) {
    // "parent" is a fixed value in each entry, while the others come from the stored notification.
    // The member name "notifcations" is the record's own spelling.
    answer.notifcations.push_back({n.content, n.date, "parent", std::to_string(n.id), trueFalse(n.read),
                                   n.school_name, std::to_string(n.to_user_id), std::to_string(n.school_id)});
  }
  sendRecord(call.response, answer);
}

// Lists the events storage selects for the account; the choice of schools and classes is left to
// that call.
void allEvents(Call& call) {
  Id account_id = signedInAccount(call);
  records::EventList answer;
  for (const auto& e : call.context.storage.events(account_id)) {
    const auto& d = e.data;
    // Mind the order of the inner values: the dates go from, to, but the times go to, from. All of
    // these are plain values set by position, so a swap would go unnoticed by the compiler if
    // their types match.
    answer.events.push_back({"school.event",
                             std::to_string(e.id),
                             {d.title, d.content, d.location, d.date_from, d.date_to, d.class_name, d.time_to,
                              d.time_from, e.school_name}});
  }
  sendRecord(call.response, answer);
}

}  // namespace

// The misspelt "notfications" is part of the public path and has to stay as clients send it.
std::vector<Route> schoolRoutes() {
  return {{Method::get, "/api/get_message_list/", messageList},
          {Method::post, "/api/api_add_new_message/", addMessage},
          {Method::post, "/api/set_read_message/", setRead},
          {Method::get, "/api/unread_notfications/", unreadNotifications},
          {Method::get, "/api/get_all_event/", allEvents}};
}

}  // namespace lawh::server
