// One path of the API: its method and the handler that answers it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <httplib.h>

#include "server/api/api_context.h"
#include "server/http/form_fields.h"

namespace lawh::server {

// One request as a handler sees it. Handlers answer through response, or throw RequestError.
struct Call {
  const httplib::Request& request;
  httplib::Response& response;
  ApiContext& context;

  // The posted fields, checked against the rules (throws RequestError 400).
  FormFields form(std::initializer_list<FieldRule> rules) const {
    return FormFields::check(readRawFields(request), rules);
  }
};

enum class Method { get, post };

struct Route {
  Method method;
  std::string path;
  std::function<void(Call&)> handler;
};

std::vector<Route> accountRoutes();    // sign-up, sign-in, user info, reset, activation
std::vector<Route> resetPageRoutes();  // the web page behind the reset link
std::vector<Route> kidRoutes();        // children and the student check
std::vector<Route> progressRoutes();   // progress posts and downloads
std::vector<Route> contentRoutes();    // the four content lists
std::vector<Route> schoolRoutes();     // messages, notifications, events

}  // namespace lawh::server
