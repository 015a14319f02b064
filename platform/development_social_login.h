#pragma once

// The development provider: signs in the test identity of this machine, read from a JSON file
//   {"user_id": "dev-parent", "access_token": "<random text>"}
// that the local account server reads too (its development verifier), so the server can check the token
// as it would check a real provider's. Initialising fails, and is logged, when the file is missing or
// unreadable; no identity is ever built in. The file holds a secret: keep it readable by its owner only.

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/local_social_login.h"

namespace lawh {

class DevelopmentSocialLogin final : public LocalSocialLogin {
 public:
  using Log = std::function<void(std::string_view)>;
  DevelopmentSocialLogin(std::filesystem::path identityFile, Log log);

  // The identity in the file's text; nullopt when it is not such an object with two non-empty texts.
  static std::optional<SocialAccessToken> readIdentity(std::string_view json);

 protected:
  bool prepare() override;
  std::optional<SocialAccessToken> identity() const override { return identity_; }

 private:
  std::filesystem::path file_;
  Log log_;
  std::optional<SocialAccessToken> identity_;
};

}  // namespace lawh
