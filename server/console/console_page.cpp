/*
 * Builds the HTML around a page's body and fills in the response. sendPage renders a PageFrame
 * through renderPage, which adds the navigation bar only when the frame has a user. The bar's
 * sign-out form and the pages' own forms get their hidden token from formTokenInput.
 */
#include "server/console/console_page.h"

#include "server/console/html_text.h"

namespace lawh::server {
namespace {

std::string navigation(const ConsoleUser& user) {
  return "<header class=\"top\"><div class=\"school\">" + escapeHtml(user.school_name) + " <small>" +
         escapeHtml(user.staff.name) +
         "</small></div><nav><a href=\"/school/\">الطلاب</a><a href=\"/school/notifications/\">الإشعارات</a>"
         "<a href=\"/school/events/\">الفعاليات</a><form method=\"post\" action=\"/school/sign-out/\">" +
         formTokenInput(user) +
         "<button type=\"submit\" class=\"link\">تسجيل الخروج</button></form></nav></header>";
}

}  // namespace

std::string renderPage(const PageFrame& frame) {
  std::string script =
      frame.script.empty() ? "" : "<script src=\"" + escapeHtml(frame.script) + "\" defer></script>";
  return "<!DOCTYPE html><html lang=\"ar\" dir=\"rtl\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
         escapeHtml(frame.title) + " · لوح</title><link rel=\"stylesheet\" href=\"/school/console.css\">" +
         script + "</head><body>" + (frame.user ? navigation(*frame.user) : "") + "<main>" + frame.body +
         "</main></body></html>";
}

void addConsoleHeaders(HttpResponse& response, const char* cache_control) {
  response.setHeader("Cache-Control", cache_control);
  // With default-src 'none', each kind of content has to be allowed by name. connect-src 'self' is
  // what lets the progress script fetch its data; inline scripts and styles stay blocked, so they
  // belong in the asset files.
  response.setHeader("Content-Security-Policy",
                     "default-src 'none'; style-src 'self'; script-src 'self'; connect-src 'self'; "
                     "img-src 'self'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'");
  response.setHeader("X-Content-Type-Options", "nosniff");
  response.setHeader("X-Frame-Options", "DENY");
  response.setHeader("Referrer-Policy", "same-origin");
}

void sendPage(Call& call, int http_status, const PageFrame& frame) {
  call.response.status = http_status;
  call.response.setContent(renderPage(frame), "text/html; charset=utf-8");
}

void redirectTo(Call& call, const std::string& path) {
  // After a 303 the browser loads the new path with GET, so reloading the page does not send the
  // form again.
  call.response.status = 303;
  call.response.setHeader("Location", path);
  call.response.setContent("", "text/plain; charset=utf-8");
}

std::string formTokenInput(const ConsoleUser& user) {
  return std::string("<input type=\"hidden\" name=\"") + kFormTokenField + "\" value=\"" +
         escapeHtml(user.form_token) + "\">";
}

}  // namespace lawh::server
