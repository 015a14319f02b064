/*
 * Builds a KidData from a posted form and refuses a malformed gender or age with a RequestError,
 * so a caller that gets a value back can store it without repeating these checks.
 */
#include "server/api/kid_form.h"

#include <cctype>

#include "server/http/request_error.h"

namespace lawh::server {
namespace {

bool isDayMonthYear(const std::string& age) {
  // The length is tested first, which keeps the fixed indexes here and below inside the string.
  if (age.size() != 10 || age[2] != '/' || age[5] != '/') return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(age[i]))) return false;
  // The digits are known to be digits by now: "05/12/2019" gives month 12 and day 5.
  int month = (age[3] - '0') * 10 + (age[4] - '0');
  int day = (age[0] - '0') * 10 + (age[1] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

KidData kidFromForm(const FormFields& form, std::string_view name_field) {
  KidData kid{form.text(name_field),  form.text("father_name"), form.text("mother_name"),
              form.text("last_name"), form.text("gender"),      form.text("age"),
              form.text("level"),     form.text("className"),   form.text("telephone"),
              form.text("mobile")};
  // An absent gender skips this test; has() tells it apart from a value that was sent.
  if (form.has("gender") && kid.gender != "male" && kid.gender != "female")
    throw RequestError(400, "field \"gender\" must be \"male\" or \"female\"");
  if (!isDayMonthYear(kid.age)) throw RequestError(400, "field \"age\" must be a date DD/MM/YYYY");
  return kid;
}

}  // namespace lawh::server
