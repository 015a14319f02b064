#include "support/api_client.h"

#include <httplib.h>

#include "server/http/url_coding.h"

namespace lawh::server::testing {
namespace {

Answer answerOf(const httplib::Result& result) {
  Answer a;
  if (!result) return a;
  a.status = result->status;
  a.body = result->body;
  a.content_type = result->get_header_value("Content-Type");
  a.retry_after = result->get_header_value("Retry-After");
  return a;
}

httplib::Headers headersFor(const std::string& token) {
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Token " + token);
  return headers;
}

// A sign-up or sign-in hashes a password on the server's few hashing threads; on a loaded machine
// (a sanitizer build, many test programs at once) that can outlast httplib's 5 s default, and a
// request given up early reads as a wrong answer. The bound only stops a test that would hang.
constexpr int kAnswerSeconds = 120;

httplib::Client clientFor(const std::string& base_url) {
  httplib::Client client(base_url);
  client.set_read_timeout(kAnswerSeconds, 0);
  client.set_write_timeout(kAnswerSeconds, 0);
  return client;
}

}  // namespace

std::string encodeForm(const records::FormFields& form) {
  std::string body;
  for (const auto& [name, value] : form) {
    if (!body.empty()) body += '&';
    body += percentEncode(name) + "=" + percentEncode(value);
  }
  return body;
}

Answer ApiClient::get(const std::string& path, const std::string& token) const {
  httplib::Client client = clientFor(base_url_);
  auto headers = headersFor(token);
  if (!token.empty()) headers.emplace("Content-Type", "application/json");
  return answerOf(client.Get(path.c_str(), headers));
}

Answer ApiClient::post(const std::string& path, const records::FormFields& form,
                       const std::string& token) const {
  return send("POST", path, encodeForm(form), "application/x-www-form-urlencoded", token);
}

Answer ApiClient::send(const std::string& method, const std::string& path, const std::string& body,
                       const std::string& content_type, const std::string& token) const {
  httplib::Client client = clientFor(base_url_);
  auto headers = headersFor(token);
  if (method == "GET") {
    if (!content_type.empty()) headers.emplace("Content-Type", content_type);
    return answerOf(client.Get(path.c_str(), headers));
  }
  if (method == "POST") return answerOf(client.Post(path.c_str(), headers, body, content_type.c_str()));
  if (method == "PUT") return answerOf(client.Put(path.c_str(), headers, body, content_type.c_str()));
  if (method == "PATCH") return answerOf(client.Patch(path.c_str(), headers, body, content_type.c_str()));
  if (method == "DELETE") return answerOf(client.Delete(path.c_str(), headers, body, content_type.c_str()));
  return answerOf(client.Options(path.c_str(), headers));
}

}  // namespace lawh::server::testing
