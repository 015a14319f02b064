// Who is using the console, and what they may reach: a staff member of one school, who reaches only
// that school's students, their parents and the school's own events. Every refusal of another school's
// data is a 403 and a line in the server's log.
#pragma once

#include <string>

#include "server/api/route.h"

namespace lawh::server {

struct ConsoleUser {
  StaffMember staff;
  std::string school_name;
  std::string form_token;  // what this session's forms must carry
};

// Thrown when the request has no live session; the console answers with its sign-in page.
struct SignInNeeded {};

inline constexpr const char* kFormTokenField = "form_token";

// The staff member of the request's session cookie, the session renewed; throws SignInNeeded.
ConsoleUser requireConsoleUser(const Call& call);
// The console session token of the request's cookie, or empty text.
std::string presentedSession(const Call& call);
// RequestError 403, logged, unless the form carries this session's token.
void requireFormToken(const Call& call, const ConsoleUser& user, const FormFields& form);
// The student of the user's school; RequestError 403, logged, for any other child (unknown ones too).
Student requireStudent(const Call& call, const ConsoleUser& user, Id kid_id);
// Logs the refusal of another school's object and throws RequestError 403.
[[noreturn]] void refuseForeign(const Call& call, const ConsoleUser& user, const std::string& what);

// The id in the query parameter of that name; RequestError 400 unless it is a plain decimal number.
Id idParameter(const Call& call, const char* name);

// Whether the console's cookies are marked Secure: served over TLS, or announced on an https:// address.
bool secureCookies(const ApiContext& context);

}  // namespace lawh::server
