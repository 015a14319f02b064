/*
 * Loads a sign-in identity from a local JSON file. prepare() reads the whole file, readIdentity()
 * extracts the two texts, and the result is kept in identity_ for identity() to return; a failed
 * prepare() clears an earlier one.
 */
#include "platform/development_social_login.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace lawh {

DevelopmentSocialLogin::DevelopmentSocialLogin(std::filesystem::path identityFile, Log log)
    : file_(std::move(identityFile)), log_(std::move(log)) {}

std::optional<SocialAccessToken> DevelopmentSocialLogin::readIdentity(std::string_view json) {
  // With exceptions turned off, malformed JSON gives a discarded value, which is not an object and
  // so fails the next check.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  // Missing keys and values that are not strings both become empty, so one emptiness test below
  // rejects them.
  auto text = [&](const char* key) {
    auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  SocialAccessToken token{text("user_id"), text("access_token")};
  if (token.userId.empty() || token.tokenString.empty()) return std::nullopt;
  return token;
}

bool DevelopmentSocialLogin::prepare() {
  if (file_.empty()) {
    if (log_) log_("social sign-in: no development identity file is configured (social_dev_identity)");
    return false;
  }
  std::ifstream in(file_);
  std::stringstream text;
  text << in.rdbuf();
  identity_ = in ? readIdentity(text.str()) : std::nullopt;
  if (!identity_ && log_) log_("social sign-in: cannot read the development identity in " + file_.string());
  return identity_.has_value();
}

}  // namespace lawh
