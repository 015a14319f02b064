// The school's events, as the app downloads them: a list with a form to add one, a page to edit one,
// and removal. Only the school's own events can be changed or removed.
#include "server/console/console_handler.h"
#include "server/console/console_page.h"
#include "server/console/console_routes.h"
#include "server/console/html_text.h"
#include "server/http/request_error.h"

namespace lawh::server {
namespace {

// Also the limit for the location and the class name.
constexpr std::size_t kMaxTitle = 100;
constexpr std::size_t kMaxText = 2000;

bool isDigits(const std::string& text, std::size_t from, std::size_t count) {
  // An index past the end counts as "not a digit", so a short text gives false instead of being
  // read beyond its end.
  for (std::size_t i = from; i < from + count; ++i)
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  return true;
}

// "YYYY-MM-DD" or empty.
bool isDate(const std::string& t) {
  // The size is checked first, which keeps t[4], t[7] and the substr calls within the text. Month
  // and day are compared as text, which works because both sides have two digits: "2026-13-01"
  // fails as "13" is greater than "12".
  return t.empty() || (t.size() == 10 && isDigits(t, 0, 4) && t[4] == '-' && isDigits(t, 5, 2) &&
                       t[7] == '-' && isDigits(t, 8, 2) && t.substr(5, 2) >= "01" && t.substr(5, 2) <= "12" &&
                       t.substr(8, 2) >= "01" && t.substr(8, 2) <= "31");
}

// "HH:MM" or empty.
bool isTime(const std::string& t) {
  // Two digits are at least "00", so only the upper limits need a check: "24:00" fails as "24" is
  // greater than "23".
  return t.empty() || (t.size() == 5 && isDigits(t, 0, 2) && t[2] == ':' && isDigits(t, 3, 2) &&
                       t.substr(0, 2) <= "23" && t.substr(3, 2) <= "59");
}

// Shared by adding and saving. The id is optional because the form for a new event has none;
// saveEvent checks for it itself. The title is the one field that must be present. The limits of
// 10 and 5 are the lengths of "YYYY-MM-DD" and "HH:MM".
const std::initializer_list<FieldRule> kEventRules = {
    {kFormTokenField, FieldKind::line, 64, true},   {"id", FieldKind::integer, 0, true},
    {"title", FieldKind::line, kMaxTitle},          {"content", FieldKind::multiline, kMaxText, true},
    {"location", FieldKind::line, kMaxTitle, true}, {"date_from", FieldKind::line, 10, true},
    {"date_to", FieldKind::line, 10, true},         {"time_from", FieldKind::line, 5, true},
    {"time_to", FieldKind::line, 5, true},          {"class_name", FieldKind::line, kMaxTitle, true}};

EventData eventOfForm(const FormFields& f) {
  // The values are assigned by position, with the class name between the dates and the times. All
  // are texts, so two swapped ones would still compile.
  EventData e{f.text("title"),   f.text("content"),    f.text("location"),  f.text("date_from"),
              f.text("date_to"), f.text("class_name"), f.text("time_from"), f.text("time_to")};
  // The required flag accepts a title of spaces alone, so that case is refused here.
  if (e.title.find_first_not_of(' ') == std::string::npos) throw RequestError(400, "عنوان الفعالية فارغ");
  if (!isDate(e.date_from) || !isDate(e.date_to)) throw RequestError(400, "التاريخ يُكتب هكذا: 2026-04-01");
  if (!isTime(e.time_from) || !isTime(e.time_to)) throw RequestError(400, "الوقت يُكتب هكذا: 09:30");
  // With year, month and day in fixed widths, text order is date order: "2026-04-02" is less than
  // "2026-04-10". Equal dates pass, and so does an end without a start, since no text is less than
  // an empty one.
  if (!e.date_to.empty() && e.date_to < e.date_from)
    throw RequestError(400, "تاريخ النهاية قبل تاريخ البداية");
  return e;
}

// Only the value is escaped; label, name and type go in as they are and must be fixed texts of the
// program.
std::string input(const char* label, const char* name, const char* type, const std::string& value,
                  bool required = false) {
  return std::string("<label>") + label + "<input type=\"" + type + "\" name=\"" + name + "\" value=\"" +
         escapeHtml(value) + "\"" + (required ? " required" : "") + "></label>";
}

// Serves both adding and editing. An id of 0 means a new event and leaves out the hidden id field.
// The action is not escaped, so it must be a fixed path.
std::string eventForm(const ConsoleUser& user, const EventData& e, const std::string& action, Id id,
                      const char* submit) {
  return "<form method=\"post\" action=\"" + action + "\" class=\"card event-form\">" + formTokenInput(user) +
         (id ? "<input type=\"hidden\" name=\"id\" value=\"" + std::to_string(id) + "\">" : "") +
         input("العنوان", "title", "text", e.title, true) + input("المكان", "location", "text", e.location) +
         "<div class=\"pair\">" + input("من تاريخ", "date_from", "date", e.date_from) +
         input("إلى تاريخ", "date_to", "date", e.date_to) + "</div><div class=\"pair\">" +
         input("من الساعة", "time_from", "time", e.time_from) +
         input("إلى الساعة", "time_to", "time", e.time_to) + "</div>" +
         input("الصف (فارغ: كل الصفوف)", "class_name", "text", e.class_name) +
         "<label>التفاصيل<textarea name=\"content\" rows=\"3\">" + escapeHtml(e.content) +
         "</textarea></label><button type=\"submit\">" + submit + "</button></form>";
}

std::string when(const EventData& e) {
  std::string text = e.date_from;
  // The end date is added only if it differs from the start: 2026-04-01 to 2026-04-03 from 09:30
  // to 11:00 gives "2026-04-01 – 2026-04-03 09:30–11:00", while a one-day event shows its date
  // once.
  if (!e.date_to.empty() && e.date_to != e.date_from) text += " – " + e.date_to;
  // An end time is shown only together with a start time.
  if (!e.time_from.empty()) text += " " + e.time_from + (e.time_to.empty() ? "" : "–" + e.time_to);
  return text;
}

// Editing is a plain link because opening the form changes nothing. Removal is a POST form of its
// own with the session's token, which removeEvent checks.
std::string eventItem(const ConsoleUser& user, const Event& e) {
  std::string id = std::to_string(e.id);
  const auto& d = e.data;
  return "<li class=\"card\"><h3>" + escapeHtml(d.title) + "</h3><p class=\"meta\"><time dir=\"ltr\">" +
         escapeHtml(when(d)) + "</time>" + (d.location.empty() ? "" : " · " + escapeHtml(d.location)) +
         (d.class_name.empty() ? "" : " · الصف " + escapeHtml(d.class_name)) + "</p>" +
         (d.content.empty() ? "" : "<p dir=\"auto\">" + escapeHtml(d.content) + "</p>") +
         "<div class=\"actions\"><a class=\"button\" href=\"/school/event/?id=" + id +
         "\">تعديل</a><form method=\"post\" action=\"/school/events/remove/\">" + formTokenInput(user) +
         "<input type=\"hidden\" name=\"id\" value=\"" + id +
         "\"><button type=\"submit\" class=\"danger\">حذف</button></form></div></li>";
}

void eventsPage(Call& call) {
  ConsoleUser user = requireConsoleUser(call);
  std::string items;
  for (const auto& e : call.context.storage.schoolEvents(user.staff.school_id)) items += eventItem(user, e);
  std::string body = "<h1>الفعاليات</h1>" +
                     (items.empty() ? "<p class=\"empty\">لا توجد فعاليات.</p>"
                                    : "<ul class=\"events\">" + items + "</ul>") +
                     "<h2>فعالية جديدة</h2>" + eventForm(user, {}, "/school/events/", 0, "إضافة الفعالية");
  sendPage(call, 200, {"الفعاليات", body, &user, ""});
}

// One of the school's events; another school's (or a missing one) is refused and logged.
Event ownEvent(const Call& call, const ConsoleUser& user, Id id) {
  // Only this school's events are searched, so an id of another school cannot match, whatever the
  // address says.
  for (auto& e : call.context.storage.schoolEvents(user.staff.school_id))
    if (e.id == id) return e;
  // refuseForeign is [[noreturn]], so no return has to follow.
  refuseForeign(call, user, "event " + std::to_string(id));
}

void editPage(Call& call) {
  ConsoleUser user = requireConsoleUser(call);
  Event e = ownEvent(call, user, idParameter(call, "id"));
  sendPage(call, 200,
           {"تعديل فعالية",
            "<h1>تعديل الفعالية</h1>" + eventForm(user, e.data, "/school/event/", e.id, "حفظ"), &user, ""});
}

void addEvent(Call& call) {
  ConsoleUser user = requireConsoleUser(call);
  auto f = call.form(kEventRules);
  // The token is checked before the fields are used, so a form without it changes nothing.
  requireFormToken(call, user, f);
  // eventOfForm runs before addEvent is entered, so a bad title, date or time ends in a 400 with
  // nothing stored.
  call.context.storage.addEvent(user.staff.school_id, eventOfForm(f));
  redirectTo(call, "/school/events/");
}

void saveEvent(Call& call) {
  ConsoleUser user = requireConsoleUser(call);
  auto f = call.form(kEventRules);
  requireFormToken(call, user, f);
  // Without an id the first test decides and storage is not called. The school's id goes along
  // with the event's, and a false result is refused like another school's event. eventOfForm runs
  // before the update, so wrong fields give a 400 even when the id would have been refused.
  if (!f.has("id") ||
      !call.context.storage.updateEvent(user.staff.school_id, f.integer("id"), eventOfForm(f)))
    refuseForeign(call, user, "event " + (f.has("id") ? f.text("id") : std::string("(none)")));
  redirectTo(call, "/school/events/");
}

void removeEvent(Call& call) {
  ConsoleUser user = requireConsoleUser(call);
  auto f = call.form({{kFormTokenField, FieldKind::line, 64, true}, {"id", FieldKind::integer}});
  requireFormToken(call, user, f);
  // A second click on a button whose event is already gone can end here too, when storage finds
  // nothing to remove.
  if (!call.context.storage.removeEvent(user.staff.school_id, f.integer("id")))
    refuseForeign(call, user, "event " + f.text("id"));
  redirectTo(call, "/school/events/");
}

}  // namespace

// Listing and adding share one path, as do the edit page and saving; the method tells them apart.
// The wrapper is needed on each route, since the handlers report a missing session or a refusal by
// throwing.
std::vector<Route> consoleEventRoutes() {
  return {{Method::get, "/school/events/", consoleHandler(eventsPage)},
          {Method::post, "/school/events/", consoleHandler(addEvent)},
          {Method::get, "/school/event/", consoleHandler(editPage)},
          {Method::post, "/school/event/", consoleHandler(saveEvent)},
          {Method::post, "/school/events/remove/", consoleHandler(removeEvent)}};
}

}  // namespace lawh::server
