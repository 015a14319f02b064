// The conversation between the school and a student's parent, both sides, oldest first: the school's
// messages say whether the parent has read them, the parent's show as new until the school opens them.
#include "server/console/console_handler.h"
#include "server/console/console_page.h"
#include "server/console/console_routes.h"
#include "server/console/html_text.h"
#include "server/http/request_error.h"

namespace lawh::server {
namespace {

// The textarea in conversationPage repeats this number as its maxlength, so change both together.
constexpr std::size_t kMaxMessageChars = 2000;

std::string messageItem(const Message& m, Id school_id) {
  // The school writes under its school id and not the staff member's, as sendMessage does below,
  // so this comparison tells the two sides apart.
  bool ours = m.from_user_id == school_id;
  // For the school's messages the state says whether the parent has read them. A parent's message
  // has a state only while it is unread, and then also gets the "unread" class.
  std::string state = ours ? (m.read ? "قرأها ولي الأمر" : "لم يقرأها بعد") : (m.read ? "" : "جديدة");
  return std::string("<li class=\"") + (ours ? "school" : "parent") + (!ours && !m.read ? " unread" : "") +
         "\"><div class=\"who\">" + (ours ? "المدرسة" : "ولي الأمر") + "</div><p dir=\"auto\">" +
         escapeHtml(m.content) + "</p><div class=\"meta\"><time dir=\"ltr\">" + escapeHtml(m.date) +
         "</time>" + (state.empty() ? "" : " <span class=\"state\">" + state + "</span>") + "</div></li>";
}

void conversationPage(Call& call) {
  ConsoleUser user = requireConsoleUser(call);
  // requireStudent comes before any message is read, so a child of another school ends in a 403
  // here and its parent's id is never used.
  Student s = requireStudent(call, user, idParameter(call, "kid"));
  auto& storage = call.context.storage;
  const Id school_id = user.staff.school_id;
  std::string items;
  for (const auto& m : storage.conversation(school_id, s.parent_id)) items += messageItem(m, school_id);
  // This has to follow the loop above: marking first would make every message look read on the
  // very view that should show it as new.
  storage.markAllRead(school_id, s.parent_id);  // shown as new this once
  std::string kid = std::to_string(s.kid_id);
  std::string body = "<h1>المحادثة مع ولي أمر <a href=\"/school/student/?id=" + kid + "\">" +
                     escapeHtml(s.name) + "</a></h1>" +
                     (items.empty() ? "<p class=\"empty\">لا توجد رسائل بعد.</p>"
                                    : "<ol class=\"chat\">" + items + "</ol>") +
                     "<form method=\"post\" action=\"/school/messages/\" class=\"card\">" +
                     formTokenInput(user) + "<input type=\"hidden\" name=\"kid\" value=\"" + kid +
                     "\"><label>رسالة جديدة<textarea name=\"content\" rows=\"3\" maxlength=\"2000\" "
                     "required></textarea></label>"
                     "<button type=\"submit\">إرسال</button></form>";
  sendPage(call, 200, {"المحادثة", body, &user, ""});
}

void sendMessage(Call& call) {
  ConsoleUser user = requireConsoleUser(call);
  // The token is marked optional so that a form without it still reaches requireFormToken, which
  // logs the case and answers with its own 403.
  auto f = call.form({{kFormTokenField, FieldKind::line, 64, true},
                      {"kid", FieldKind::integer},
                      {"content", FieldKind::multiline, kMaxMessageChars}});
  requireFormToken(call, user, f);
  Student s = requireStudent(call, user, f.integer("kid"));
  // A message of nothing but spaces, tabs and line breaks counts as empty. Other text is stored
  // untrimmed.
  if (f.text("content").find_first_not_of(" \t\r\n") == std::string::npos)
    throw RequestError(400, "الرسالة فارغة");
  Message m;
  // The sender is the school, so whoever on the staff opens the conversation sees this message on
  // the school's side.
  m.from_user_id = user.staff.school_id;
  m.to_user_id = s.parent_id;
  m.kid_class_id = s.class_name;
  m.content = f.text("content");
  m.date = call.context.now();
  call.context.storage.addMessage(m);
  // Leads back to the conversation, which then shows the new message.
  redirectTo(call, "/school/messages/?kid=" + std::to_string(s.kid_id));
}

}  // namespace

std::vector<Route> consoleMessageRoutes() {
  return {{Method::get, "/school/messages/", consoleHandler(conversationPage)},
          {Method::post, "/school/messages/", consoleHandler(sendMessage)}};
}

}  // namespace lawh::server
