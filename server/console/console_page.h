// The frame of every console page: Arabic, right to left, one stylesheet, a bar with the school's name,
// the navigation and the sign-out button. Pages put their own (escaped) HTML in body.
#pragma once

#include <string>

#include "server/api/route.h"
#include "server/console/console_access.h"

namespace lawh::server {

struct PageFrame {
  std::string title;                  // plain text; escaped here
  std::string body;                   // HTML
  const ConsoleUser* user = nullptr;  // null on the sign-in page: no navigation
  std::string script;                 // a path under /school/ to load, or empty
};

std::string renderPage(const PageFrame& frame);
void sendPage(Call& call, int http_status, const PageFrame& frame);
// 303 See Other to a path of this server.
void redirectTo(Call& call, const std::string& path);
// The hidden field that carries the session's form token.
std::string formTokenInput(const ConsoleUser& user);
// The headers every console answer carries: no framing, nothing loaded from elsewhere, and, for pages,
// no caching.
void addConsoleHeaders(HttpResponse& response, const char* cache_control = "no-store");

}  // namespace lawh::server
