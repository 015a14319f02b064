// A class's progress as a CSV file for a spreadsheet: one row per student with the four values of the
// app's profile and the latest progress on every letter and digit.
#include "server/console/console_access.h"
#include "server/console/console_handler.h"
#include "server/console/console_routes.h"
#include "server/console/csv_field.h"
#include "server/console/student_progress.h"
#include "server/http/request_error.h"
#include "server/http/text_checks.h"

namespace lawh::server {
namespace {

std::vector<std::string> header(const StudentProgress& sample) {
  std::vector<std::string> names = {"الاسم",     "اسم العائلة", "الصف",     "الحروف %",
                                    "الأرقام %", "الأشكال %",   "التلوين %"};
  for (const auto& p : sample.letters) names.push_back(p.symbol);
  for (const auto& p : sample.numbers) names.push_back(p.symbol);
  return names;
}

std::vector<std::string> row(const Student& s, const StudentProgress& p) {
  std::vector<std::string> fields = {s.name,
                                     s.last_name,
                                     s.class_name,
                                     percentText(p.performance.letters),
                                     percentText(p.performance.numbers),
                                     percentText(p.performance.shapes),
                                     percentText(p.performance.puzzles)};
  for (const auto& piece : p.letters) fields.push_back(std::to_string(piece.progress));
  for (const auto& piece : p.numbers) fields.push_back(std::to_string(piece.progress));
  return fields;
}

// Only ASCII letters, digits, "-" and "_" of the class name reach the file name; the rest is dropped.
std::string fileName(const std::string& class_name) {
  std::string name = "progress";
  for (char c : class_name)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
      name += c;
  return name + ".csv";
}

void exportClass(Call& call) {
  ConsoleUser user = requireConsoleUser(call);
  std::string chosen = call.request.param("class");
  if (!isValidUtf8(chosen) || hasControlCharacters(chosen, false))
    throw RequestError(400, "اسم الصف غير صالح");
  const auto& catalogue = call.context.catalogue;
  auto& storage = call.context.storage;
  // A byte-order mark, so that spreadsheets read the Arabic names as UTF-8.
  std::string csv = "\xEF\xBB\xBF" + csvLine(header(studentProgress(catalogue, {})));
  for (const auto& s : storage.students(user.staff.school_id))
    if (chosen.empty() || s.class_name == chosen)
      csv += csvLine(row(s, studentProgress(catalogue, storage.progress(s.kid_id))));
  call.response.setHeader("Content-Disposition", "attachment; filename=\"" + fileName(chosen) + "\"");
  call.response.setContent(std::move(csv), "text/csv; charset=utf-8");
}

}  // namespace

std::vector<Route> consoleExportRoutes() {
  return {{Method::get, "/school/export/", consoleHandler(exportClass)}};
}

}  // namespace lawh::server
