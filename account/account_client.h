#pragma once

// The account server as the app's components see it: one request per call, started by a frame routine
// that awaits it (co_await request) and then reads the answer.
//
// Requests follow the server interface's rules: authorized calls send "Authorization" = "Token " +
// the sign-in token (read from the credential store, never from the settings store); every authorized
// GET also sends "Content-Type" = "application/json". Failures (network errors, HTTP error statuses)
// are logged by the HTTP layer as one plain line without the token or any form value.
//
// The client is an engine service (Engine::provide / AccountClient::of), created by the app with the
// configuration, the HTTP client and the credential store; its HTTP client is polled every frame.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "account/records/form.h"
#include "platform/app_config.h"
#include "platform/http_client.h"

namespace lawh {

class Engine;
class CredentialStore;

class AccountClient {
 public:
  // The HTTP client trusts config.caFile besides the system's roots, gives up on a request after the
  // configured connect and answer time-outs, and logs to the engine's log.
  AccountClient(Engine& engine, AppConfig config, std::unique_ptr<CredentialStore> credentials);
  ~AccountClient();
  AccountClient(const AccountClient&) = delete;
  AccountClient& operator=(const AccountClient&) = delete;

  // The engine's client, or null when the app runs without one.
  static AccountClient* of(const Engine& engine);
  // Creates the client and hands it to the engine.
  static AccountClient& install(Engine& engine, AppConfig config,
                                std::unique_ptr<CredentialStore> credentials);

  // GET base + path; with the token when `authorized`.
  std::shared_ptr<HttpRequest> get(std::string_view path, bool authorized);
  // POST a form to base + path; with the token when `authorized`. `contentType`, when given, is sent
  // as "Content-Type" letter for letter (the mark-as-read post sends "Application/json").
  std::shared_ptr<HttpRequest> postForm(std::string_view path, const records::FormFields& fields,
                                        bool authorized, std::string_view contentType = {});
  // POST to the verification server (the e-mail activation path).
  std::shared_ptr<HttpRequest> postVerification(std::string_view path, const records::FormFields& fields);

  // The stored sign-in token; empty when none is stored or the store is unavailable.
  std::string token() const;
  bool hasToken() const { return !token().empty(); }
  bool storeToken(std::string_view token);
  void forgetToken();
  CredentialStore& credentials() { return *credentials_; }
  const AppConfig& config() const { return config_; }

 private:
  HttpHeaders authHeaders() const;

  Engine& engine_;
  AppConfig config_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<CredentialStore> credentials_;
  int poller_ = 0;
};

}  // namespace lawh
