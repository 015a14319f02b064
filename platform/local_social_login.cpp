/*
 * Holds init and login requests until poll() answers them, so callbacks run from poll() and not
 * inside the call that asked. Init is handled before login, so both may be requested ahead of the
 * same poll.
 */
#include "platform/local_social_login.h"

#include <utility>

namespace lawh {

void LocalSocialLogin::init(InitDone done, Visibility visibility) {
  initDone_ = std::move(done);
  visibility_ = std::move(visibility);
}

void LocalSocialLogin::logInWithReadPermissions(std::vector<std::string> permissions, LoginDone done) {
  permissions_ = std::move(permissions);
  loginDone_ = std::move(done);
  setAppShown(false);
}

void LocalSocialLogin::setAppShown(bool shown) {
  if (visibility_) visibility_(shown);
}

void LocalSocialLogin::poll() {
  // The slot is emptied before the callback runs, so a callback can store a new request without it
  // being wiped.
  if (InitDone done = std::exchange(initDone_, nullptr)) {
    initialised_ = prepare();
    done(initialised_);
  }
  if (LoginDone done = std::exchange(loginDone_, nullptr)) {
    std::optional<SocialAccessToken> result = initialised_ ? identity() : std::nullopt;
    if (result) loggedIn_ = result;  // a cancelled login keeps the earlier one, as providers do
    setAppShown(true);
    done(std::move(result));
  }
}

}  // namespace lawh
