/*
 * Builds each account request from the configured addresses and the stored token, and passes it to
 * an HTTP client that advances only when the engine's frame poller calls it. A request therefore
 * comes back unfinished, and the caller awaits it before reading the answer. The token is read
 * from the credential store again for each authorized request, so storing or forgetting one takes
 * effect from the next request.
 */
#include "account/account_client.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "platform/credential_store.h"

namespace lawh {

// The fraction below a millisecond is cut off, not rounded: 2.5 becomes 2500 and 0.0004 becomes 0.
static std::chrono::milliseconds milliseconds(double seconds) {
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

static HttpClient::Options httpOptions(Engine& engine, const AppConfig& config) {
  HttpClient::Options o;
  o.extraCaFile = config.caFile;
  o.connectTimeout = milliseconds(config.httpConnectTimeoutSeconds);
  o.totalTimeout = milliseconds(config.httpTimeoutSeconds);
  // The engine is captured by reference, so it must outlive the HTTP client that holds this
  // function.
  o.log = [&engine](std::string_view line) { engine.log().write(line); };
  return o;
}

// Member order matters here: config_ is declared before http_, so it is already filled when
// httpOptions reads it. The parameter config has been moved from by then and must not be used in
// its place.
AccountClient::AccountClient(Engine& engine, AppConfig config, std::unique_ptr<CredentialStore> credentials)
    : engine_(engine),
      config_(std::move(config)),
      http_(std::make_unique<HttpClient>(httpOptions(engine, config_))),
      credentials_(std::move(credentials)) {
  poller_ = engine_.addFramePoller([this] { http_->poll(); });
}

AccountClient::~AccountClient() {
  // The poller's lambda holds this object's address, so it has to go before http_ is destroyed.
  engine_.removeFramePoller(poller_);
}

AccountClient* AccountClient::of(const Engine& engine) {
  return engine.service<AccountClient>();
}

AccountClient& AccountClient::install(Engine& engine, AppConfig config,
                                      std::unique_ptr<CredentialStore> credentials) {
  return engine.provide(std::make_shared<AccountClient>(engine, std::move(config), std::move(credentials)));
}

std::string AccountClient::token() const {
  CredentialRead read = credentials_->get(kUserTokenCredential);
  return read.status == CredentialRead::Status::Found ? read.secret : std::string();
}

bool AccountClient::storeToken(std::string_view token) {
  return credentials_->set(kUserTokenCredential, token);
}
void AccountClient::forgetToken() {
  credentials_->erase(kUserTokenCredential);
}

HttpHeaders AccountClient::authHeaders() const {
  return {{"Authorization", "Token " + token()}};
}

std::shared_ptr<HttpRequest> AccountClient::get(std::string_view path, bool authorized) {
  HttpHeaders headers;
  if (authorized) {
    headers = authHeaders();
    headers.emplace_back("Content-Type", "application/json");
  }
  return http_->get(config_.accountUrl(path), headers);
}

std::shared_ptr<HttpRequest> AccountClient::postForm(std::string_view path, const records::FormFields& fields,
                                                     bool authorized, std::string_view contentType) {
  HttpHeaders headers;
  if (authorized) headers = authHeaders();
  if (!contentType.empty()) headers.emplace_back("Content-Type", std::string(contentType));
  return http_->postForm(config_.accountUrl(path), headers, fields);
}

std::shared_ptr<HttpRequest> AccountClient::postVerification(std::string_view path,
                                                             const records::FormFields& fields) {
  // The header list is empty, so the sign-in token is not sent to the verification server.
  return http_->postForm(config_.verificationUrl(path), {}, fields);
}

}  // namespace lawh
