/*
 * Turns texts into CSV: csvLine passes each field through csvField and joins the results.
 */
#include "server/console/csv_field.h"

namespace lawh::server {
namespace {

bool startsFormula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

}  // namespace

std::string csvField(std::string_view text) {
  // The apostrophe comes first, so that it ends up inside the quotes: =A1,"x" becomes
  // "'=A1,""x""".
  std::string value = startsFormula(text) ? "'" + std::string(text) : std::string(text);
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string quoted = "\"";
  for (char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string csvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + csvField(fields[i]);
  return line + "\r\n";
}

}  // namespace lawh::server
