/*
 * Reads one identity from a JSON file at construction and afterwards confirms just that pair of
 * user id and token. Only the token's hash is kept as a member. The file is not read again, so a
 * changed identity needs a new checker.
 */
#include "server/social/development_token_checker.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "server/security/secret_tokens.h"

namespace lawh::server {
namespace {

std::string textOf(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

DevelopmentTokenChecker::DevelopmentTokenChecker(const std::string& identity_file) {
  std::ifstream in(identity_file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the development identity file " + identity_file);
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions off, bad JSON yields a discarded value that is not an object; both texts then
  // stay empty and end in the same error as missing fields.
  auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  std::string token = doc.is_object() ? textOf(doc, "access_token") : std::string();
  user_id_ = doc.is_object() ? textOf(doc, "user_id") : std::string();
  if (user_id_.empty() || token.empty())
    throw std::runtime_error(identity_file + " holds no {\"user_id\", \"access_token\"} identity");
  token_hash_ = secretHash(token);
}

SocialCheck DevelopmentTokenChecker::check(const std::string& user_id, const std::string& access_token) {
  // Computed before the user id is looked at, so the hash comparison runs for every call.
  bool same_token = sameHash(secretHash(access_token), token_hash_);
  return same_token && user_id == user_id_ ? SocialCheck::confirmed : SocialCheck::refused;
}

}  // namespace lawh::server
