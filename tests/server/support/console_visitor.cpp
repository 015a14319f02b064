/*
 * Each request uses a new httplib client, so what lasts between requests is held in cookies_ and
 * form_token_ and not in a connection. Both get() and post() send the stored cookies and pass the
 * answer through keep(), which updates that state before the caller sees the page. submit() adds
 * the stored token and goes through post(), so a page carrying a token has to be fetched first, as
 * signIn() does.
 */
#include "support/console_visitor.h"

#include <httplib.h>

#include <regex>

#include "support/api_client.h"

namespace lawh::server::testing {
namespace {

// Header names compare without regard to case. The casts matter because std::tolower is undefined
// for negative char values.
bool sameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

PageAnswer answerOf(const httplib::Result& result) {
  PageAnswer a;
  if (!result) return a;
  a.status = result->status;
  a.body = result->body;
  // Repeated headers stay separate entries, so an answer that sets several cookies keeps them all.
  for (const auto& [name, value] : result->headers) a.headers.emplace_back(name, value);
  return a;
}

}  // namespace

std::string PageAnswer::header(const std::string& name) const {
  for (const auto& [n, value] : headers)
    if (sameName(n, name)) return value;
  return {};
}

std::string ConsoleVisitor::cookie(const std::string& name) const {
  auto it = cookies_.find(name);
  return it == cookies_.end() ? std::string() : it->second;
}

PageAnswer ConsoleVisitor::keep(PageAnswer answer) {
  for (const auto& [name, value] : answer.headers) {
    if (!sameName(name, "Set-Cookie")) continue;
    // Drops the attributes: "sid=abc; Path=/" leaves "sid=abc", giving the name sid and the value
    // abc. Splitting at the first '=' keeps any later ones in the value.
    std::string pair = value.substr(0, value.find(';'));
    std::string cookie_name = pair.substr(0, pair.find('='));
    std::string cookie_value = pair.substr(pair.find('=') + 1);
    // An empty value is taken as the server deleting the cookie; Max-Age and Expires are not
    // looked at.
    if (cookie_value.empty())
      cookies_.erase(cookie_name);
    else
      cookies_[cookie_name] = cookie_value;
  }
  // Matches only this attribute order and exactly 64 lowercase hex digits. It is static so that
  // the pattern is compiled once.
  static const std::regex token("name=\"form_token\" value=\"([0-9a-f]{64})\"");
  std::smatch match;
  // A page without a token, such as an error or a redirect, leaves the earlier token in place.
  if (std::regex_search(answer.body, match, token)) form_token_ = match[1].str();
  return answer;
}

std::string ConsoleVisitor::cookieHeader() const {
  std::string header;
  // Gives "a=1; b=2", in name order because the cookies are in a map.
  for (const auto& [name, value] : cookies_) header += (header.empty() ? "" : "; ") + name + "=" + value;
  return header;
}

PageAnswer ConsoleVisitor::get(const std::string& path) {
  httplib::Client client(base_url_);
  httplib::Headers headers;
  if (!cookies_.empty()) headers.emplace("Cookie", cookieHeader());
  return keep(answerOf(client.Get(path.c_str(), headers)));
}

PageAnswer ConsoleVisitor::post(const std::string& path, const records::FormFields& fields) {
  httplib::Client client(base_url_);
  client.set_read_timeout(120, 0);  // a sign-in hashes a password; see ApiClient
  httplib::Headers headers;
  if (!cookies_.empty()) headers.emplace("Cookie", cookieHeader());
  return keep(
      answerOf(client.Post(path.c_str(), headers, encodeForm(fields), "application/x-www-form-urlencoded")));
}

PageAnswer ConsoleVisitor::submit(const std::string& path, records::FormFields fields) {
  // Before any page with a token has been seen, this sends an empty one.
  fields.emplace_back("form_token", form_token_);
  return post(path, fields);
}

PageAnswer ConsoleVisitor::signIn(const std::string& email, const std::string& password) {
  get("/school/sign-in/");
  return submit("/school/sign-in/", {{"email", email}, {"password", password}});
}

}  // namespace lawh::server::testing
