#pragma once

// The social sign-in provider as the app needs it: initialise, report the app's activation, log in with
// read permissions, and read the current access token. Work finishes in poll(), called once a frame, so
// every callback runs on the main thread. A real provider SDK, the development provider and the headless
// one for tests implement it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lawh {

// The provider's user id (stable for one account and app) and the token text the account server checks
// with the provider. The token is a secret: never logged, never stored by the app.
struct SocialAccessToken {
  std::string userId;
  std::string tokenString;
};

class SocialLoginBackend {
 public:
  // `appShown` false: the provider's own screens now hide the app; true: the app is shown again.
  using Visibility = std::function<void(bool appShown)>;
  using InitDone = std::function<void(bool initialised)>;
  // The token when the parent is logged in; nullopt when the login was cancelled or failed.
  using LoginDone = std::function<void(std::optional<SocialAccessToken>)>;

  virtual ~SocialLoginBackend() = default;
  virtual void init(InitDone done, Visibility visibility) = 0;
  virtual bool isInitialized() const = 0;
  virtual void activateApp() = 0;
  virtual bool isLoggedIn() const = 0;
  virtual void logInWithReadPermissions(std::vector<std::string> permissions, LoginDone done) = 0;
  virtual std::optional<SocialAccessToken> currentAccessToken() const = 0;
  virtual void poll() = 0;
};

}  // namespace lawh
