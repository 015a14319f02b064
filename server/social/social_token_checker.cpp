/*
 * Checks social sign-ins against the provider over HTTP. The constructor splits the configured URL
 * into an origin and a path and rejects unsuitable ones, so check() can build its request without
 * further tests. check() separates a provider that gave no usable service (unavailable) from an
 * answer that does not confirm the user (refused). The factory at the end picks this checker or
 * the development one.
 */
#include "server/social/social_token_checker.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "server/http/url_coding.h"
#include "server/social/development_token_checker.h"
#include "server/util/loopback.h"

namespace lawh::server {
namespace {

// Integers are accepted as well as strings, so an id sent as 123 compares equal to "123". A
// missing field or another type gives an empty text.
std::string textOf(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return it->dump();
  return {};
}

}  // namespace

GraphTokenChecker::GraphTokenChecker(SocialProviderSettings settings) : settings_(std::move(settings)) {
  const std::string& url = settings_.check_url;
  auto scheme_end = url.find("://");
  if (scheme_end == std::string::npos)
    throw std::invalid_argument("social check URL needs http:// or https://");
  std::string scheme = url.substr(0, scheme_end);
  if (scheme != "http" && scheme != "https")
    throw std::invalid_argument("social check URL needs http:// or https://");
  auto path_start = url.find('/', scheme_end + 3);
  origin_ = url.substr(0, path_start);
  path_ = path_start == std::string::npos ? "/" : url.substr(path_start);
  std::string host = origin_.substr(scheme_end + 3);
  // An IPv6 host is bracketed and has colons of its own, so it is cut at the bracket: [::1]:8080
  // gives ::1. Other hosts are cut at the last colon, which drops the port.
  if (!host.empty() && host.front() == '[') {
    host = host.substr(1, host.find(']') - 1);
  } else {
    host = host.substr(0, host.rfind(':') == std::string::npos ? host.size() : host.rfind(':'));
  }
  if (scheme == "http" && !isLoopbackHost(host))
    throw std::invalid_argument("social check URL must use https unless it is on this machine");
}

SocialCheck GraphTokenChecker::check(const std::string& user_id, const std::string& access_token) {
  // Empty values must stop here: textOf() gives an empty text for a missing field, which would
  // otherwise match an empty app or user id below.
  if (user_id.empty() || access_token.empty() || settings_.app_id.empty()) return SocialCheck::refused;
  httplib::Client client(origin_);
  client.set_connection_timeout(settings_.timeout_seconds, 0);
  client.set_read_timeout(settings_.timeout_seconds, 0);
  client.enable_server_certificate_verification(true);
  // The check URL may already carry a query, in which case the parameters are joined with "&".
  // Encoding keeps characters such as "&" or "|" in the values from breaking the query.
  std::string target = path_ + (path_.find('?') == std::string::npos ? "?" : "&") +
                       "input_token=" + percentEncode(access_token) +
                       "&access_token=" + percentEncode(settings_.app_id + "|" + settings_.app_secret);
  auto result = client.Get(target.c_str());
  if (!result) return SocialCheck::unavailable;
  // Only server errors count as an outage; other statuses are judged by their body, so an error
  // reply without a data object is refused.
  if (result->status >= 500) return SocialCheck::unavailable;
  auto body = nlohmann::json::parse(result->body, nullptr, false);
  if (!body.is_object() || !body.contains("data") || !body["data"].is_object()) return SocialCheck::refused;
  const auto& data = body["data"];
  // The type is tested before get<bool>(), which throws on a value that is not a boolean.
  bool valid = data.contains("is_valid") && data["is_valid"].is_boolean() && data["is_valid"].get<bool>();
  // A valid token is not enough: one issued to another app or belonging to another user is refused
  // too.
  if (valid && textOf(data, "app_id") == settings_.app_id && textOf(data, "user_id") == user_id)
    return SocialCheck::confirmed;
  return SocialCheck::refused;
}

// The identity file takes precedence, and the provider's settings are then not looked at.
std::unique_ptr<SocialTokenChecker> makeSocialTokenChecker(const SocialProviderSettings& settings) {
  if (!settings.development_identity_file.empty())
    return std::make_unique<DevelopmentTokenChecker>(settings.development_identity_file);
  return std::make_unique<GraphTokenChecker>(settings);
}

}  // namespace lawh::server
