/*
 * Runs a page's handler between the common headers and the conversion of its exceptions into
 * answers. SignInNeeded becomes a redirect to the sign-in page and RequestError a short page with
 * its status and text. Exceptions of other types pass through to the caller.
 */
#include "server/console/console_handler.h"

#include "server/console/console_page.h"
#include "server/console/html_text.h"
#include "server/http/request_error.h"

namespace lawh::server {
namespace {

std::string refusalTitle(int http_status) {
  switch (http_status) {
    case 403:
      return "غير مسموح";
    case 404:
      return "غير موجود";
    case 429:
      return "محاولات كثيرة";
    default:
      return "طلب غير صالح";
  }
}

void sendRefusal(Call& call, const RequestError& e) {
  std::string body = "<h1>" + escapeHtml(refusalTitle(e.status)) + "</h1><p class=\"error\">" +
                     escapeHtml(e.what()) + "</p><p><a href=\"/school/\">العودة إلى قائمة الطلاب</a></p>";
  // The handler may have set headers before it threw, such as a download's file name, so all are
  // cleared and the common ones added again.
  call.response.headers.clear();
  addConsoleHeaders(call.response);
  sendPage(call, e.status, {refusalTitle(e.status), body, nullptr, ""});
}

}  // namespace

std::function<void(Call&)> consoleHandler(std::function<void(Call&)> handler) {
  return [handler = std::move(handler)](Call& call) {
    addConsoleHeaders(call.response);
    try {
      handler(call);
    } catch (const SignInNeeded&) {
      redirectTo(call, "/school/sign-in/");
    } catch (const RequestError& e) {
      sendRefusal(call, e);
    }
  };
}

}  // namespace lawh::server
