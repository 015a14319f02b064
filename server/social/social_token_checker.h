// Confirms a social sign-in: asks the provider's token-check endpoint whether an access token is valid,
// was issued to this app, and belongs to the given user id. The endpoint speaks the Graph API's
// debug_token protocol:
//   GET <check_url>?input_token=<token>&access_token=<app_id>|<app_secret>
//   -> {"data": {"app_id": "...", "is_valid": true, "user_id": "..."}}
#pragma once

#include <memory>
#include <string>

namespace lawh::server {

struct SocialProviderSettings {
  std::string check_url = "https://graph.facebook.com/debug_token";
  std::string app_id;
  std::string app_secret;                       // never logged
  std::string mail_domain = "social.lawh.app";  // the app sends <user id>@<mail_domain> as "email"
  int timeout_seconds = 5;
  // When set, the development verifier of this file confirms tokens in the provider's place.
  std::string development_identity_file;
};

enum class SocialCheck { confirmed, refused, unavailable };

class SocialTokenChecker {
 public:
  virtual ~SocialTokenChecker() = default;
  virtual SocialCheck check(const std::string& user_id, const std::string& access_token) = 0;
};

class GraphTokenChecker final : public SocialTokenChecker {
 public:
  // Throws std::invalid_argument for a check URL that is not http(s), or plain http to a host that is
  // not loopback (the app secret travels in the query).
  explicit GraphTokenChecker(SocialProviderSettings settings);
  SocialCheck check(const std::string& user_id, const std::string& access_token) override;

 private:
  SocialProviderSettings settings_;
  std::string origin_;  // scheme://host[:port]
  std::string path_;
};

// The development verifier when its identity file is set, else the provider's token check. Throws
// std::invalid_argument or std::runtime_error for settings it cannot work with.
std::unique_ptr<SocialTokenChecker> makeSocialTokenChecker(const SocialProviderSettings& settings);

}  // namespace lawh::server
