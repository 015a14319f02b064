// Every setting of `lawh-server serve`, with its default.
#pragma once

#include <cstddef>
#include <string>

#include "server/http/http_limits.h"
#include "server/security/failure_limiter.h"
#include "server/security/password_hasher.h"
#include "server/security/sign_in_throttle.h"
#include "server/social/social_token_checker.h"

namespace lawh::server {

struct ServerSettings {
  std::string db_path;             // SQLite file (created with its tables when missing) or postgresql:// URI
  std::string secret_file;         // the server's secret; empty: db_path + ".secret"
  std::string host = "127.0.0.1";  // plain HTTP is allowed only on a loopback address
  int port = 8470;                 // the port the app looks at by default; 0 picks a free one
  std::string outbox_dir;          // .eml files for activation and reset mails
  std::string cert_file;           // PEM; with key_file, the server speaks HTTPS
  std::string key_file;
  std::string public_url;  // base of links in mails; empty: this server's own address
  std::string mail_from = "Lawh <no-reply@localhost>";
  std::string content_file;  // content catalogue; empty: the built-in one
  std::string log_file;      // request log (JSON lines); empty: standard error
  std::string app_dir;       // the web build's files, served at /app/; empty: no web app
  int threads = 4;           // poll threads; each serves any number of open connections
  HttpLimits http;
  int hash_threads = 2;         // password hashing runs on these, one hash each at a time
  std::size_t hash_queue = 32;  // hashing calls that may wait; beyond it they get 503
  int outbound_threads = 4;     // calls that wait on the social provider
  std::size_t outbound_queue = 64;
  std::size_t max_kids = 3;
  int reset_code_minutes = 60;
  int token_lifetime_days = 90;    // a sign-in token unused this long is refused; each use renews it
  int console_session_hours = 12;  // a school console session unused this long is signed out
  PasswordCost password_cost = PasswordCost::interactive();
  // Sign-in: a growing wait per (e-mail, address) pair, and ceilings per e-mail and per address that
  // only an attack spread over many addresses reaches, so neither can be used to shut a parent out.
  SignInBackOff sign_in_back_off;
  FailureLimit failures_per_email{100, std::chrono::minutes(15)};
  FailureLimit failures_per_address{500, std::chrono::minutes(15)};
  // Activation codes are six digits, so their guesses stay strictly limited; a block there only
  // delays an activation.
  FailureLimit code_failures_per_email{5, std::chrono::minutes(15)};
  FailureLimit code_failures_per_address{20, std::chrono::minutes(15)};
  // Every request counts: reset mails per e-mail and per address, sign-ups per address.
  FailureLimit resets_per_email{3, std::chrono::hours(1)};
  FailureLimit resets_per_address{20, std::chrono::hours(1)};
  FailureLimit signups_per_address{20, std::chrono::hours(1)};
  SocialProviderSettings social;
  // The operations address: /metrics and /healthz over plain HTTP, apart from the API. Empty: none.
  std::string ops_host;
  int ops_port = 0;      // 0 picks a free one
  std::string instance;  // the name in every log line; empty: the API's host and port
};

}  // namespace lawh::server
