// The school's students (search by name, filter by class, unread messages per family) and one
// student's progress: the four bars of the app's profile, a grid of letters and one of digits.
#include <algorithm>
#include <cctype>
#include <set>

#include "server/console/console_handler.h"
#include "server/console/console_page.h"
#include "server/console/console_routes.h"
#include "server/console/html_text.h"
#include "server/console/student_progress.h"
#include "server/http/request_error.h"
#include "server/http/text_checks.h"

namespace lawh::server {
namespace {

// Bytes pass through unsigned char because std::tolower is undefined for negative values other
// than EOF. In the C locale only A to Z change, so the UTF-8 bytes of Arabic letters stay as they
// are.
std::string lowercaseAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string fullName(const Student& s) {
  return s.last_name.empty() ? s.name : s.name + " " + s.last_name;
}

std::string classOptions(const std::vector<Student>& students, const std::string& chosen) {
  // The set drops repeated class names and sorts them by their bytes, so the list does not depend
  // on the order in which the students arrive.
  std::set<std::string> classes;
  for (const auto& s : students) classes.insert(s.class_name);
  std::string options = "<option value=\"\">كل الصفوف</option>";
  for (const auto& c : classes)
    options += "<option value=\"" + escapeHtml(c) + "\"" + (c == chosen ? " selected" : "") + ">" +
               escapeHtml(c.empty() ? "بدون صف" : c) + "</option>";
  return options;
}

// Both fields are filled with what was asked, so the form keeps its state on the result page. It
// needs the whole school's students, not just the matching ones; otherwise choosing a class would
// remove the other classes from the list.
std::string searchForm(const std::vector<Student>& students, const std::string& query,
                       const std::string& chosen) {
  return "<form method=\"get\" action=\"/school/\" class=\"search\" role=\"search\"><label>بحث بالاسم"
         "<input type=\"search\" name=\"q\" value=\"" +
         escapeHtml(query) + "\"></label><label>الصف<select name=\"class\">" +
         classOptions(students, chosen) + "</select></label><button type=\"submit\">بحث</button></form>";
}

std::string studentRow(const Student& s, int unread) {
  std::string id = std::to_string(s.kid_id);
  std::string badge =
      unread > 0 ? " <span class=\"badge\" title=\"رسائل غير مقروءة\">" + std::to_string(unread) + "</span>"
                 : "";
  return "<tr><td><a href=\"/school/student/?id=" + id + "\">" + escapeHtml(fullName(s)) + "</a></td><td>" +
         escapeHtml(s.class_name) + "</td><td><a href=\"/school/messages/?kid=" + id + "\">المحادثة</a>" +
         badge + "</td></tr>";
}

// The export follows the class filter and ignores the name search; without a chosen class it is
// offered for all students.
std::string exportLink(const std::string& chosen) {
  return "<p><a class=\"button\" href=\"/school/export/?class=" + escapeHtml(chosen) + "\" download>" +
         (chosen.empty() ? std::string("تصدير تقدم كل الطلاب (CSV)")
                         : "تصدير تقدم الصف " + escapeHtml(chosen) + " (CSV)") +
         "</a></p>";
}

void studentsPage(Call& call) {
  ConsoleUser user = requireConsoleUser(call);
  auto& storage = call.context.storage;
  auto students = storage.students(user.staff.school_id);
  std::string query = call.request.param("q");
  std::string chosen = call.request.param("class");
  // Runs before either text is compared or written into the page. The name search compares bytes,
  // and a query that is valid UTF-8 cannot match from the middle of a character.
  if (!isValidUtf8(query) || !isValidUtf8(chosen)) throw RequestError(400, "نص البحث غير صالح");
  auto unread = storage.unreadCounts(user.staff.school_id);  // from each parent
  std::string rows;
  for (const auto& s : students) {
    if (!chosen.empty() && s.class_name != chosen) continue;
    // The query may stand anywhere in the full name, across the space too: "RA AL" finds "Sara
    // Ali", since they are compared as "ra al" and "sara ali".
    if (!query.empty() && lowercaseAscii(fullName(s)).find(lowercaseAscii(query)) == std::string::npos)
      continue;
    // Unread messages are counted per parent, so two children of one parent show the same number.
    rows += studentRow(s, unread[s.parent_id]);
  }
  std::string list = rows.empty() ? "<p class=\"empty\">لا يوجد طلاب مطابقون.</p>"
                                  : "<table class=\"students\"><thead><tr><th>الاسم</th><th>الصف</th>"
                                    "<th>الرسائل</th></tr></thead><tbody>" +
                                        rows + "</tbody></table>";
  sendPage(call, 200,
           {"الطلاب", "<h1>الطلاب</h1>" + searchForm(students, query, chosen) + list + exportLink(chosen),
            &user, ""});
}

// The id ties two elements together, as the progress element's id and as the value span's
// data-for. The number is formatted once, so the attribute, the fallback text and the visible
// value agree.
std::string bar(const char* id, const char* label, double value) {
  std::string percent = percentText(value);
  return "<div class=\"meter\"><span class=\"label\">" + std::string(label) + "</span><progress id=\"" + id +
         "\" max=\"100\" value=\"" + percent + "\">" + percent +
         "%</progress><span class=\"value\" data-for=\"" + id + "\">" + percent + "%</span></div>";
}

// Stage of a piece as the app posts it: 20 after stage one, 40 after stage two, 100 when finished.
const char* stageClass(int progress) {
  // Tested from the highest threshold down: 100 is done, 40 to 99 is stage2, 1 to 39 is stage1,
  // and zero or less is none. With the order reversed, 100 would already stop at stage1.
  if (progress >= 100) return "done";
  if (progress >= 40) return "stage2";
  if (progress > 0) return "stage1";
  return "none";
}

// Cells keep the order of the pieces. The symbols come from the catalogue, which a file can
// replace, so they are escaped like other outside text.
std::string grid(const char* id, const std::vector<PieceProgress>& pieces) {
  std::string cells;
  for (const auto& p : pieces)
    cells += "<li class=\"" + std::string(stageClass(p.progress)) + "\"><span class=\"glyph\">" +
             escapeHtml(p.symbol) + "</span><span class=\"value\">" + std::to_string(p.progress) +
             "</span></li>";
  return "<ol class=\"grid\" id=\"" + std::string(id) + "\">" + cells + "</ol>";
}

// Posts to postNotification with the student's kid_id as "to"; recipients turns it into the
// parent's id there, so this form holds no parent id.
std::string notifyForm(const ConsoleUser& user, const Student& s) {
  return "<section class=\"card\"><h2>إشعار لولي الأمر</h2><form method=\"post\" "
         "action=\"/school/notifications/\">" +
         formTokenInput(user) + "<input type=\"hidden\" name=\"to\" value=\"" + std::to_string(s.kid_id) +
         "\"><label>نص الإشعار<textarea name=\"content\" rows=\"2\" maxlength=\"2000\" "
         "required></textarea></label>"
         "<button type=\"submit\">إرسال الإشعار</button></form></section>";
}

void studentPage(Call& call) {
  ConsoleUser user = requireConsoleUser(call);
  Student s = requireStudent(call, user, idParameter(call, "id"));
  // The same two calls as in progressData, so the page and the JSON named in data-source are
  // computed alike. The kid_id is taken from the student that requireStudent returned, not
  // straight from the address.
  auto p = studentProgress(call.context.catalogue, call.context.storage.progress(s.kid_id));
  std::string id = std::to_string(s.kid_id);
  std::string body =
      "<h1>" + escapeHtml(fullName(s)) + " <small>" + escapeHtml(s.class_name) + "</small></h1>" +
      "<p><a class=\"button\" href=\"/school/messages/?kid=" + id + "\">المحادثة مع ولي الأمر</a></p>" +
      "<section class=\"card\" id=\"progress\" data-source=\"/school/progress/?id=" + id +
      "\"><h2>التقدم</h2>" + bar("letters", "الحروف", p.performance.letters) +
      bar("numbers", "الأرقام", p.performance.numbers) + bar("shapes", "الأشكال", p.performance.shapes) +
      bar("puzzles", "التلوين", p.performance.puzzles) + "<h3>الحروف</h3>" + grid("letter-grid", p.letters) +
      "<h3>الأرقام</h3>" + grid("number-grid", p.numbers) +
      "<p class=\"legend\"><span class=\"stage1\">المرحلة الأولى</span><span class=\"stage2\">المرحلة "
      "الثانية</span>"
      "<span class=\"done\">مكتمل</span></p></section>" +
      notifyForm(user, s);
  sendPage(call, 200, {fullName(s), body, &user, "/school/progress.js"});
}

void progressData(Call& call) {
  ConsoleUser user = requireConsoleUser(call);
  Student s = requireStudent(call, user, idParameter(call, "id"));
  auto p = studentProgress(call.context.catalogue, call.context.storage.progress(s.kid_id));
  call.response.setContent(progressJson(p), "application/json; charset=utf-8");
}

}  // namespace

std::vector<Route> consoleStudentRoutes() {
  return {{Method::get, "/school/", consoleHandler(studentsPage)},
          {Method::get, "/school/student/", consoleHandler(studentPage)},
          {Method::get, "/school/progress/", consoleHandler(progressData)}};
}

}  // namespace lawh::server
