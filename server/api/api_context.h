// What every route may use: the settings, the storage and the server's services. Owned by ApiServer;
// routes only borrow it for the length of one request.
#pragma once

#include <string>

#include "server/config/server_settings.h"
#include "server/content/content_catalogue.h"
#include "server/http/request_log.h"
#include "server/mail/outbox.h"
#include "server/security/failure_limiter.h"
#include "server/security/password_hasher.h"
#include "server/social/social_token_checker.h"
#include "server/storage/storage.h"
#include "server/util/clock.h"

namespace lawh::server {

// Failed guesses, counted per e-mail and per client address, for one kind of secret.
struct GuessLimits {
  FailureLimiter per_email;
  FailureLimiter per_address;
};

struct ApiContext {
  const ServerSettings& settings;
  Storage& storage;
  const ContentCatalogue& catalogue;
  PasswordHasher& hasher;
  GuessLimits& password_guesses;  // e-mail and social sign-in
  GuessLimits& code_guesses;      // activation codes
  Outbox& outbox;
  SocialTokenChecker& social;
  RequestLog& log;
  Clock clock;
  std::string public_url;  // base of links in mails, without a trailing "/"

  std::string now() const { return formatDateTime(clock()); }
};

}  // namespace lawh::server
