// A stand-in for the social provider's token-check endpoint, on 127.0.0.1: it knows which access
// tokens it issued, to which user, for which app.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace lawh::server::testing {

class FakeSocialProvider {
 public:
  FakeSocialProvider(std::string app_id, std::string app_secret);
  ~FakeSocialProvider();

  // "http://127.0.0.1:<port>/debug_token"
  std::string checkUrl() const;
  void issue(const std::string& access_token, const std::string& user_id);
  // Tokens issued to another app look valid but name that app.
  void issueForOtherApp(const std::string& access_token, const std::string& user_id);
  int checks() const { return checks_; }

 private:
  struct Grant {
    std::string user_id;
    std::string app_id;
  };
  std::string app_id_;
  std::string app_secret_;
  std::mutex mutex_;
  std::map<std::string, Grant> grants_;
  std::atomic<int> checks_{0};
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace lawh::server::testing
