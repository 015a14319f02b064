/*
 * Runs a small HTTP server on its own thread, which answers token checks from the grants that
 * tests record. issue() and issueForOtherApp() write grants_ from the test's thread while the
 * handler reads it on a server thread, so each of them takes mutex_; the counter is atomic
 * instead. The constructor binds the port before starting the thread, and the destructor stops the
 * server before joining it.
 */
#include "support/fake_social_provider.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace lawh::server::testing {

FakeSocialProvider::FakeSocialProvider(std::string app_id, std::string app_secret)
    : app_id_(std::move(app_id)),
      app_secret_(std::move(app_secret)),
      http_(std::make_unique<httplib::Server>()) {
  http_->Get("/debug_token", [this](const httplib::Request& req, httplib::Response& res) {
    // Counted before the credentials are looked at, so refused checks count too.
    ++checks_;
    // The caller identifies itself with its app id and secret joined by '|'; anything else gets a
    // 400 and no word about the token.
    if (req.get_param_value("access_token") != app_id_ + "|" + app_secret_) {
      res.status = 400;
      res.set_content(R"({"error": {"message": "bad app credentials"}})", "application/json");
      return;
    }
    // The default for a token never issued: the answer is still a 200, with is_valid false inside
    // it.
    nlohmann::json data = {{"is_valid", false}};
    std::lock_guard lock(mutex_);
    auto it = grants_.find(req.get_param_value("input_token"));
    if (it != grants_.end())
      data = {{"app_id", it->second.app_id}, {"is_valid", true}, {"user_id", it->second.user_id}};
    res.set_content(nlohmann::json{{"data", data}}.dump(), "application/json");
  });
  // Bound here and not on the thread, so checkUrl() has the real port as soon as the constructor
  // returns.
  port_ = http_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { http_->listen_after_bind(); });
}

FakeSocialProvider::~FakeSocialProvider() {
  // stop() only reaches a listener that has started.
  while (!http_->is_running()) std::this_thread::yield();
  http_->stop();
  // The thread uses this object's server, so it has to end before the members are destroyed.
  thread_.join();
}

std::string FakeSocialProvider::checkUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/debug_token";
}

void FakeSocialProvider::issue(const std::string& access_token, const std::string& user_id) {
  std::lock_guard lock(mutex_);
  grants_[access_token] = {user_id, app_id_};
}

void FakeSocialProvider::issueForOtherApp(const std::string& access_token, const std::string& user_id) {
  std::lock_guard lock(mutex_);
  // Stays valid, so only a caller that compares app_id will turn it down.
  grants_[access_token] = {user_id, "another-app"};
}

}  // namespace lawh::server::testing
