/*
 * Starts the sign-in backend and turns its login callback into an operation that callers can
 * watch. A frame poller drives the backend, and pending work finishes inside its poll().
 */
#include "platform/social_login.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace lawh {

void SocialLoginOperation::finish(std::optional<SocialAccessToken> token) {
  token_ = std::move(token);
  done_ = true;
}

SocialLogin::SocialLogin(Engine& engine, std::unique_ptr<SocialLoginBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
  poller_ = engine_.addFramePoller([this] { backend_->poll(); });
}

SocialLogin::~SocialLogin() {
  // The poller captures `this`, so it has to go before the backend it polls is destroyed.
  engine_.removeFramePoller(poller_);
}

SocialLogin* SocialLogin::of(const Engine& engine) {
  return engine.service<SocialLogin>();
}

SocialLogin& SocialLogin::install(Engine& engine, std::unique_ptr<SocialLoginBackend> backend) {
  return engine.provide(std::make_shared<SocialLogin>(engine, std::move(backend)));
}

void SocialLogin::start() {
  // Later screens land here, so an initialised backend is not initialised again.
  if (backend_->isInitialized()) {
    backend_->activateApp();
    return;
  }
  backend_->init(
      [this](bool initialised) {
        if (initialised)
          backend_->activateApp();
        else
          engine_.log().write("Failed to Initialize the Facebook SDK");
      },
      [this](bool appShown) { engine_.setTimeScale(appShown ? 1 : 0); });
}

std::shared_ptr<SocialLoginOperation> SocialLogin::logIn() {
  auto operation = std::make_shared<SocialLoginOperation>();
  // The callback shares ownership of the operation, so it can still be finished after the caller
  // has dropped its pointer.
  backend_->logInWithReadPermissions({"public_profile", "email"},
                                     [this, operation](std::optional<SocialAccessToken> token) {
                                       if (!token) engine_.log().write("User cancelled login");
                                       operation->finish(std::move(token));
                                     });
  return operation;
}

}  // namespace lawh
