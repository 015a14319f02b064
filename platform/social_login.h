#pragma once

// The social sign-in service the account screens use: the engine's provider backend, started once per
// screen, logging the parent in with the read permissions "public_profile" and "email". While the
// provider's own screens hide the app, the time scale is 0, so everything on game time waits for the
// parent; it is 1 again once the app is shown.
//
// An engine service (Engine::provide / SocialLogin::of), created by the app with its backend, which is
// polled every frame.

#include <memory>
#include <optional>

#include "engine/async_operation.h"
#include "platform/social_login_backend.h"

namespace lawh {

class Engine;

// One login: done once the provider has answered; the token when the parent logged in.
class SocialLoginOperation : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  bool loggedIn() const { return token_.has_value(); }
  const std::optional<SocialAccessToken>& token() const { return token_; }
  void finish(std::optional<SocialAccessToken> token);

 private:
  bool done_ = false;
  std::optional<SocialAccessToken> token_;
};

class SocialLogin {
 public:
  SocialLogin(Engine& engine, std::unique_ptr<SocialLoginBackend> backend);
  ~SocialLogin();
  SocialLogin(const SocialLogin&) = delete;
  SocialLogin& operator=(const SocialLogin&) = delete;

  // The engine's service, or null when the app runs without one.
  static SocialLogin* of(const Engine& engine);
  static SocialLogin& install(Engine& engine, std::unique_ptr<SocialLoginBackend> backend);

  // A screen's start-up: reports the app's activation when the provider is initialised, else
  // initialises it and reports the activation once that succeeded ("Failed to Initialize the Facebook
  // SDK" is logged when it did not).
  void start();
  // A login that ends without the parent logged in is logged as "User cancelled login".
  std::shared_ptr<SocialLoginOperation> logIn();
  std::optional<SocialAccessToken> accessToken() const { return backend_->currentAccessToken(); }

 private:
  Engine& engine_;
  std::unique_ptr<SocialLoginBackend> backend_;
  int poller_ = 0;
};

}  // namespace lawh
