// A browser's part in the school console's tests: keeps the cookies the server sets, and the form token
// of the last page that carried one, so a test posts forms as a signed-in teacher would.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "account/records/form.h"

namespace lawh::server::testing {

struct PageAnswer {
  int status = -1;  // -1 when no answer came
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;

  // The first header of that name (case-insensitive), or empty text.
  std::string header(const std::string& name) const;
};

class ConsoleVisitor {
 public:
  explicit ConsoleVisitor(std::string base_url) : base_url_(std::move(base_url)) {}

  PageAnswer get(const std::string& path);
  // Posts exactly the given fields (no token is added).
  PageAnswer post(const std::string& path, const records::FormFields& fields);
  // Posts the fields with the last page's form token.
  PageAnswer submit(const std::string& path, records::FormFields fields);
  // Opens the sign-in page and posts its form.
  PageAnswer signIn(const std::string& email, const std::string& password);

  const std::string& formToken() const { return form_token_; }
  std::string cookie(const std::string& name) const;
  void setCookie(const std::string& name, const std::string& value) { cookies_[name] = value; }

 private:
  PageAnswer keep(PageAnswer answer);
  std::string cookieHeader() const;

  std::string base_url_;
  std::map<std::string, std::string> cookies_;
  std::string form_token_;
};

}  // namespace lawh::server::testing
