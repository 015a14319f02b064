/*
 * Ties a request to one staff member and one school. Page handlers call requireConsoleUser first,
 * because the form, student and refusal checks take the ConsoleUser it returns. Refusals leave as
 * exceptions, SignInNeeded or RequestError, so a handler goes on only when its checks have passed.
 * The form token is derived from the server secret and the session token, so each session's forms
 * carry their own.
 */
#include "server/console/console_access.h"

#include <chrono>

#include "server/console/console_cookies.h"
#include "server/console/form_token.h"
#include "server/http/request_error.h"
#include "server/security/secret_tokens.h"

namespace lawh::server {

std::string presentedSession(const Call& call) {
  std::string token = cookieValue(call.request.headerValue("Cookie"), kSessionCookie);
  return token.size() == 64 ? token : std::string();  // newToken()'s 64 hex digits
}

ConsoleUser requireConsoleUser(const Call& call) {
  std::string token = presentedSession(call);
  if (token.empty()) throw SignInNeeded{};
  auto& storage = call.context.storage;
  const auto lifetime = std::chrono::hours(call.context.settings.console_session_hours);
  // The lifetime is passed in seconds: 8 hours become 28800. Storage gets the token's hash, not
  // the token.
  auto staff_id = storage.useStaffSession(secretHash(token), epochSeconds(call.context.clock()),
                                          std::chrono::seconds(lifetime).count());
  // Each lookup runs only if the one before found something, so an unknown session, staff member
  // or school ends in SignInNeeded.
  auto staff = staff_id ? storage.staffMember(*staff_id) : std::nullopt;
  auto school = staff ? storage.schoolName(staff->school_id) : std::nullopt;
  if (!school) throw SignInNeeded{};
  return {*staff, *school, formToken(call.context.server_secret, token)};
}

void requireFormToken(const Call& call, const ConsoleUser& user, const FormFields& form) {
  if (formTokenMatches(call.context.server_secret, presentedSession(call), form.text(kFormTokenField)))
    return;
  call.context.log.error("school console: a form of staff " + std::to_string(user.staff.id) + " on " +
                         call.request.path + " came without its form token");
  throw RequestError(403, "انتهت صلاحية النموذج. افتح الصفحة من جديد ثم أعد المحاولة.");
}

void refuseForeign(const Call& call, const ConsoleUser& user, const std::string& what) {
  call.context.log.error("school console: staff " + std::to_string(user.staff.id) + " of school " +
                         std::to_string(user.staff.school_id) + " was refused " + what + " on " +
                         call.request.path);
  throw RequestError(403, "لا تملك صلاحية الوصول إلى هذه الصفحة.");
}

Student requireStudent(const Call& call, const ConsoleUser& user, Id kid_id) {
  auto student = call.context.storage.student(user.staff.school_id, kid_id);
  // refuseForeign does not return, so the dereference below is reached only with a student.
  if (!student) refuseForeign(call, user, "child " + std::to_string(kid_id));
  return *student;
}

Id idParameter(const Call& call, const char* name) {
  std::string text = call.request.param(name);
  // Fifteen digits stay far below the 64-bit limit of about 9.2e18, so stoll cannot overflow.
  if (text.empty() || text.size() > 15 || text.find_first_not_of("0123456789") != std::string::npos)
    throw RequestError(400, "رقم غير صالح في العنوان");
  return std::stoll(text);
}

bool secureCookies(const ApiContext& context) {
  return !context.settings.cert_file.empty() || context.public_url.rfind("https://", 0) == 0;
}

}  // namespace lawh::server
