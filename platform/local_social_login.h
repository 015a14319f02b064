#pragma once

// A provider that lives on this machine; the headless one for tests and the development one are built
// on it. Initialising takes one poll; a login shows the provider's screen over the app for one poll (the
// app is reported hidden when it starts and shown when it ends) and then logs in the identity the
// provider holds, or reports a cancel when it holds none.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/social_login_backend.h"

namespace lawh {

class LocalSocialLogin : public SocialLoginBackend {
 public:
  void init(InitDone done, Visibility visibility) override;
  bool isInitialized() const override { return initialised_; }
  void activateApp() override { ++activations_; }
  bool isLoggedIn() const override { return loggedIn_.has_value(); }
  void logInWithReadPermissions(std::vector<std::string> permissions, LoginDone done) override;
  std::optional<SocialAccessToken> currentAccessToken() const override { return loggedIn_; }
  void poll() override;

  int activations() const { return activations_; }
  // The read permissions of the last login asked for.
  const std::vector<std::string>& permissionsAsked() const { return permissions_; }

 protected:
  // Whether initialising succeeds; called once, from the first poll after init().
  virtual bool prepare() = 0;
  // Who logs in; nullopt: the parent cancels.
  virtual std::optional<SocialAccessToken> identity() const = 0;

 private:
  void setAppShown(bool shown);

  InitDone initDone_;
  Visibility visibility_;
  LoginDone loginDone_;
  bool initialised_ = false;
  int activations_ = 0;
  std::vector<std::string> permissions_;
  std::optional<SocialAccessToken> loggedIn_;
};

// For tests: the identity and the outcome of initialising are set by the test.
class HeadlessSocialLogin final : public LocalSocialLogin {
 public:
  // nullopt (the default): every login is cancelled.
  void setIdentity(std::optional<SocialAccessToken> identity) { identity_ = std::move(identity); }
  void setInitSucceeds(bool succeeds) { initSucceeds_ = succeeds; }

 protected:
  bool prepare() override { return initSucceeds_; }
  std::optional<SocialAccessToken> identity() const override { return identity_; }

 private:
  std::optional<SocialAccessToken> identity_;
  bool initSucceeds_ = true;
};

}  // namespace lawh
