// What every route may use: the settings, the storage and the server's services. Owned by ApiServer;
// routes only borrow it for the length of one request.
#pragma once

#include <string>

#include "server/config/server_settings.h"
#include "server/content/content_catalogue.h"
#include "server/mail/outbox.h"
#include "server/ops/server_log.h"
#include "server/ops/server_metrics.h"
#include "server/security/attempt_ledger.h"
#include "server/security/failure_limiter.h"
#include "server/security/password_hasher.h"
#include "server/security/sign_in_throttle.h"
#include "server/social/social_token_checker.h"
#include "server/storage/storage.h"
#include "server/util/clock.h"

namespace lawh::server {

// Failed guesses (or, for rate limits, every request), counted per e-mail and per client address.
struct GuessLimits {
  FailureLimiter per_email;
  FailureLimiter per_address;
};

struct ApiContext {
  const ServerSettings& settings;
  Storage& storage;
  const ContentCatalogue& catalogue;
  PasswordHasher& hasher;
  GuessLimits& password_guesses;  // e-mail and social sign-in: the ceilings
  SignInThrottle& sign_in_throttle;
  GuessLimits& code_guesses;  // activation codes
  GuessLimits& reset_requests;
  FailureLimiter& signups_per_address;
  Outbox& outbox;
  SocialTokenChecker& social;
  ServerLog& log;
  Clock clock;
  std::string public_url;     // base of links in mails, without a trailing "/"
  std::string server_secret;  // keys the hashes of activation codes
  ServerMetrics& metrics;
  AttemptLedger& attempts;  // the shared counts behind every limit; more limits may use it

  std::string now() const { return formatDateTime(clock()); }
};

}  // namespace lawh::server
