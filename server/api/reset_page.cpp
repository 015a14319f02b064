// The small web page behind the password-reset link in the outbox mail: a form for the new password,
// and its result. The code is 256 random bits, used once, before its expiry.
#include <algorithm>

#include "server/api/answer_texts.h"
#include "server/api/route.h"
#include "server/http/text_checks.h"
#include "server/security/password_hasher.h"
#include "server/security/secret_tokens.h"

namespace lawh::server {
namespace {

bool isCode(const std::string& code) {
  return code.size() == 64 && std::all_of(code.begin(), code.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

void sendPage(Call& call, int http_status, const std::string& body) {
  call.response.status = http_status;
  call.response.setHeader("Cache-Control", "no-store");
  call.response.setHeader("Referrer-Policy", "no-referrer");
  call.response.setContent(
      "<!DOCTYPE html><html lang=\"ar\" dir=\"rtl\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>لوح</title></head><body>" +
          body + "</body></html>",
      "text/html; charset=utf-8");
}

void showForm(Call& call) {
  std::string code = call.request.param("code");
  if (!isCode(code)) return sendPage(call, 400, "<p>رابط غير صالح.</p>");
  // The code is 64 hex digits, so it is safe inside the attribute as it stands.
  sendPage(call, 200,
           "<h1>كلمة مرور جديدة</h1><form method=\"post\" action=\"/reset-password/\">"
           "<input type=\"hidden\" name=\"code\" value=\"" +
               code +
               "\"><p><label>كلمة المرور الجديدة <input type=\"password\" name=\"password\" minlength=\"8\" "
               "required></label></p><p><button type=\"submit\">حفظ</button></p></form>");
}

void setPassword(Call& call) {
  auto f = call.form({{"code", FieldKind::line, 64}, {"password", FieldKind::line, 128}});
  if (!isCode(f.text("code"))) return sendPage(call, 400, "<p>رابط غير صالح.</p>");
  if (codePointCount(f.text("password")) < kMinPasswordChars)
    return sendPage(call, 400, std::string("<p>") + texts::kShortPassword + "</p>");
  std::string hash = call.context.hasher.hash(f.text("password"));
  if (!call.context.storage.resetPassword(secretHash(f.text("code")), hash,
                                          epochSeconds(call.context.clock())))
    return sendPage(call, 400, "<p>انتهت صلاحية الرابط أو تم استخدامه من قبل.</p>");
  sendPage(call, 200, "<p>تم تغيير كلمة المرور. يمكنك تسجيل الدخول في التطبيق.</p>");
}

}  // namespace

std::vector<Route> resetPageRoutes() {
  return {{Method::get, "/reset-password/", showForm},
          {Method::post, "/reset-password/", setPassword, Work::hashing}};
}

}  // namespace lawh::server
