// Signing in to the console and out of it. Sign-in is guarded as the app's is: a growing wait per
// (e-mail, address) pair and ceilings per e-mail and per address, counted apart from the parents'
// e-mails; an unknown e-mail costs a hash like a wrong password.
#include <algorithm>
#include <cctype>

#include "server/console/console_cookies.h"
#include "server/console/console_handler.h"
#include "server/console/console_page.h"
#include "server/console/console_routes.h"
#include "server/console/html_text.h"
#include "server/http/request_error.h"
#include "server/security/secret_tokens.h"

namespace lawh::server {
namespace {

// Staff e-mails are counted apart from parents' in the shared limiters.
std::string guessKey(std::string email) {
  std::transform(email.begin(), email.end(), email.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return "school:" + email;
}

// A sign-in form whose token is also set as a cookie: a page of another site can post the form but
// cannot read or set the cookie, so its post is refused.
void sendSignInForm(Call& call, int http_status, const std::string& message, const std::string& email = "") {
  std::string token = newToken();
  call.response.setHeader("Set-Cookie", setCookie(kSignInFormCookie, token, secureCookies(call.context)));
  std::string error =
      message.empty() ? "" : "<p class=\"error\" role=\"alert\">" + escapeHtml(message) + "</p>";
  sendPage(call, http_status,
           {"تسجيل الدخول",
            "<section class=\"card narrow\"><h1>لوحة المدرسة</h1>" + error +
                "<form method=\"post\" action=\"/school/sign-in/\"><input type=\"hidden\" name=\"" +
                kFormTokenField + "\" value=\"" + token +
                "\"><label>البريد الإلكتروني<input type=\"email\" name=\"email\" dir=\"ltr\" "
                "autocomplete=\"username\" required value=\"" +
                escapeHtml(email) +
                "\"></label><label>كلمة المرور<input type=\"password\" name=\"password\" "
                "autocomplete=\"current-password\" required></label><button type=\"submit\">دخول</button>"
                "</form></section>",
            nullptr, ""});
}

void showSignIn(Call& call) {
  try {
    requireConsoleUser(call);
    return redirectTo(call, "/school/");
  } catch (const SignInNeeded&) {
    sendSignInForm(call, 200, "");
  }
}

void sayRetryAfter(Call& call, std::chrono::seconds wait) {
  call.response.setHeader("Retry-After", std::to_string(std::max<long long>(wait.count(), 1)));
  sendSignInForm(call, 429, "محاولات كثيرة. انتظر قليلاً ثم أعد المحاولة.");
}

void startSession(Call& call, const StaffMember& staff) {
  auto& storage = call.context.storage;
  // A session cookie brought to the sign-in is never kept: each sign-in gets a new one.
  if (std::string old = presentedSession(call); !old.empty()) storage.revokeStaffSession(secretHash(old));
  std::string token = newToken();
  storage.addStaffSession(secretHash(token), staff.id, epochSeconds(call.context.clock()));
  bool secure = secureCookies(call.context);
  call.response.setHeader("Set-Cookie", setCookie(kSessionCookie, token, secure));
  call.response.setHeader("Set-Cookie", setCookie(kSignInFormCookie, "", secure));
  redirectTo(call, "/school/");
}

void signIn(Call& call) {
  auto f = call.form({{"email", FieldKind::line, 254},
                      {"password", FieldKind::line, 128},
                      {kFormTokenField, FieldKind::line, 64, true}});
  std::string cookie = cookieValue(call.request.headerValue("Cookie"), kSignInFormCookie);
  if (cookie.empty() || !sameHash(cookie, f.text(kFormTokenField))) {
    call.context.log.error("school console: a sign-in form came without its form token");
    throw RequestError(403, "انتهت صلاحية النموذج. افتح صفحة الدخول من جديد.");
  }
  const std::string& email = f.text("email");
  const std::string key = guessKey(email);
  const std::string& address = call.request.remote_addr;
  auto& throttle = call.context.sign_in_throttle;
  auto& guesses = call.context.password_guesses;
  if (auto wait = throttle.waitFor(key, address); wait.count() > 0) return sayRetryAfter(call, wait);
  if (guesses.per_address.blocked(address) || guesses.per_email.blocked(key))
    return sayRetryAfter(
        call, std::max(guesses.per_address.retryAfter(address), guesses.per_email.retryAfter(key)));

  auto staff = email.empty() ? std::nullopt : call.context.storage.staffByEmail(email);
  auto& hasher = call.context.hasher;
  if (!(staff ? hasher.verify(staff->password_hash, f.text("password"))
              : hasher.verifyUnknown(f.text("password")))) {
    throttle.recordFailure(key, address);
    guesses.per_address.recordFailure(address);
    guesses.per_email.recordFailure(key);
    return sendSignInForm(call, 200, "البريد الإلكتروني أو كلمة المرور غير صحيحة.", email);
  }
  throttle.recordSuccess(key, address);
  guesses.per_email.clear(key);
  startSession(call, *staff);
}

void signOut(Call& call) {
  ConsoleUser user = requireConsoleUser(call);
  auto f = call.form({{kFormTokenField, FieldKind::line, 64, true}});
  requireFormToken(call, user, f);
  call.context.storage.revokeStaffSession(secretHash(presentedSession(call)));
  call.response.setHeader("Set-Cookie", setCookie(kSessionCookie, "", secureCookies(call.context)));
  redirectTo(call, "/school/sign-in/");
}

}  // namespace

std::vector<Route> consoleSignInRoutes() {
  return {{Method::get, "/school/sign-in/", consoleHandler(showSignIn)},
          {Method::post, "/school/sign-in/", consoleHandler(signIn), Work::hashing},
          {Method::post, "/school/sign-out/", consoleHandler(signOut)}};
}

}  // namespace lawh::server
