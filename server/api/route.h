// One path of the API: its method and the handler that answers it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "server/api/api_context.h"
#include "server/http/form_fields.h"
#include "server/http/http_request.h"
#include "server/http/http_response.h"

namespace lawh::server {

// One request as a handler sees it. Handlers answer through response, or throw RequestError.
struct Call {
  const HttpRequest& request;
  HttpResponse& response;
  ApiContext& context;

  // The posted fields, checked against the rules (throws RequestError 400).
  FormFields form(std::initializer_list<FieldRule> rules) const {
    return FormFields::check(readRawFields(request), rules);
  }
};

enum class Method { get, post };

// Where a route runs: quick ones on the poll thread that received them; those that hash a password or
// wait on another server in a bounded queue of their own, so a flood of them cannot slow the rest.
enum class Work { quick, hashing, outbound };

struct Route {
  Method method;
  std::string path;
  std::function<void(Call&)> handler;
  Work work = Work::quick;
  // When set, picks the work per request instead (a path whose requests differ in what they wait on).
  std::function<Work(const HttpRequest&)> work_for = nullptr;
};

std::vector<Route> accountRoutes();    // sign-up, sign-in, user info, reset, activation
std::vector<Route> resetPageRoutes();  // the web page behind the reset link
std::vector<Route> kidRoutes();        // children and the student check
std::vector<Route> progressRoutes();   // progress posts and downloads
std::vector<Route> contentRoutes();    // the four content lists
std::vector<Route> schoolRoutes();     // messages, notifications, events
std::vector<Route> opsRoutes();        // /healthz and /metrics, on the operations address only
std::vector<Route> consoleRoutes();    // the school's web console under /school/
std::vector<Route> appRoutes();        // the web app's files under /app/

}  // namespace lawh::server
