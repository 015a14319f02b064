// The development verifier: confirms exactly the one test identity of this machine, read at start from
// the file the app's development provider signs in with:
//   {"user_id": "dev-parent", "access_token": "<random text>"}
// It takes the provider's place for a server on loopback (lawh-server serve --social-dev-identity FILE),
// so social sign-up and sign-in can be used and tested on one machine without the real provider.
#pragma once

#include <string>

#include "server/social/social_token_checker.h"
#include "server/storage/storage.h"

namespace lawh::server {

class DevelopmentTokenChecker final : public SocialTokenChecker {
 public:
  // Throws std::runtime_error when the file cannot be read or holds no such identity.
  explicit DevelopmentTokenChecker(const std::string& identity_file);
  SocialCheck check(const std::string& user_id, const std::string& access_token) override;

 private:
  std::string user_id_;
  SecretHash token_hash_;  // the token is compared by its hash, in constant time
};

}  // namespace lawh::server
