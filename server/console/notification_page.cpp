// Notifications from the school: to every parent of its students (each parent once, however many of
// their children attend) or to one student's parent.
#include <set>

#include "server/console/console_handler.h"
#include "server/console/console_page.h"
#include "server/console/console_routes.h"
#include "server/console/html_text.h"
#include "server/http/request_error.h"

namespace lawh::server {
namespace {

// Counted in code points by the form check, and kept equal to the maxlength of the textareas that
// post here.
constexpr std::size_t kMaxNotificationChars = 2000;

std::string recipientOptions(const std::vector<Student>& students) {
  std::string options = "<option value=\"all\">كل أولياء الأمور</option>";
  for (const auto& s : students)
    options += "<option value=\"" + std::to_string(s.kid_id) + "\">" + escapeHtml(s.name) + " — " +
               escapeHtml(s.class_name) + "</option>";
  return options;
}

void notificationPage(Call& call) {
  ConsoleUser user = requireConsoleUser(call);
  std::string sent = call.request.param("sent");
  // The count comes back in the page's address, where it can be edited, so it is shown only when
  // it is all digits; that is also why it can go into the page unescaped.
  std::string notice =
      sent.empty() || sent.find_first_not_of("0123456789") != std::string::npos
          ? ""
          : "<p class=\"notice\" role=\"status\">أُرسل الإشعار إلى " + sent + " من أولياء الأمور.</p>";
  std::string body =
      "<h1>الإشعارات</h1>" + notice +
      "<form method=\"post\" action=\"/school/notifications/\" class=\"card\">" + formTokenInput(user) +
      "<label>إلى<select name=\"to\">" +
      recipientOptions(call.context.storage.students(user.staff.school_id)) +
      "</select></label><label>نص الإشعار<textarea name=\"content\" rows=\"3\" maxlength=\"2000\" "
      "required></textarea></label><button type=\"submit\">إرسال الإشعار</button></form>";
  sendPage(call, 200, {"الإشعارات", body, &user, ""});
}

// The parents the form names: every parent of the school's students, or the parent of one of them.
std::set<Id> recipients(const Call& call, const ConsoleUser& user, const std::string& to) {
  if (to != "all") {
    // At most 15 digits and nothing else, so std::stoll can neither overflow nor meet a sign or a
    // space. "12" passes; "-12" and a 16-digit number are answered with 400.
    if (to.empty() || to.size() > 15 || to.find_first_not_of("0123456789") != std::string::npos)
      throw RequestError(400, "المستلم غير صالح");
    return {requireStudent(call, user, std::stoll(to)).parent_id};
  }
  // Brothers and sisters share a parent_id and the set keeps it once: students with parents 7, 7
  // and 9 give {7, 9}. A school without students gives an empty set.
  std::set<Id> parents;
  for (const auto& s : call.context.storage.students(user.staff.school_id)) parents.insert(s.parent_id);
  return parents;
}

void postNotification(Call& call) {
  ConsoleUser user = requireConsoleUser(call);
  auto f = call.form({{kFormTokenField, FieldKind::line, 64, true},
                      {"to", FieldKind::line, 16},
                      {"content", FieldKind::multiline, kMaxNotificationChars}});
  requireFormToken(call, user, f);
  if (f.text("content").find_first_not_of(" \t\r\n") == std::string::npos)
    throw RequestError(400, "نص الإشعار فارغ");
  // The recipients are settled before the first write, so an invalid "to" stores nothing.
  auto parents = recipients(call, user, f.text("to"));
  Notification n;
  n.school_id = user.staff.school_id;
  n.content = f.text("content");
  n.date = call.context.now();
  // One object serves the whole loop and only to_user_id changes, so every parent gets the same
  // text and the same date.
  for (Id parent : parents) {
    n.to_user_id = parent;
    call.context.storage.addNotification(n);
  }
  // Carries the number of distinct parents, not of students; notificationPage reads it back for
  // its notice.
  redirectTo(call, "/school/notifications/?sent=" + std::to_string(parents.size()));
}

}  // namespace

std::vector<Route> consoleNotificationRoutes() {
  return {{Method::get, "/school/notifications/", consoleHandler(notificationPage)},
          {Method::post, "/school/notifications/", consoleHandler(postNotification)}};
}

}  // namespace lawh::server
