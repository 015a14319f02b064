// The account server running in this process on 127.0.0.1 (a free port, and another for its operations
// address), with its outbox and request log in a temporary folder, its database there too or in PostgreSQL
// (see TestDatabase), the cheapest argon2id cost and a clock that moves only when told to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/api/api_server.h"
#include "server/config/server_settings.h"
#include "server/storage/storage.h"
#include "support/api_client.h"
#include "support/step_clock.h"
#include "support/temp_folder.h"
#include "support/test_database.h"

namespace lawh::server::testing {

inline constexpr const char* kTestAppId = "lawh-test-app";
inline constexpr const char* kTestAppSecret = "lawh-test-secret";

class TestServer {
 public:
  // adjust may change any setting before the server starts.
  explicit TestServer(const std::function<void(ServerSettings&)>& adjust = {});
  ~TestServer();

  const ApiClient& client() const { return client_; }
  // The operations address (/metrics, /healthz).
  const ApiClient& ops() const { return ops_; }
  StepClock& clock() { return clock_; }
  Storage& storage() { return *storage_; }
  const ServerSettings& settings() const { return settings_; }
  const TempFolder& folder() const { return folder_; }

  // The .eml files of the outbox, oldest first.
  std::vector<std::string> mails() const;
  std::string requestLog() const;

 private:
  TempFolder folder_;
  StepClock clock_;
  TestDatabase database_{folder_.file("lawh.db")};
  ServerSettings settings_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<ApiServer> server_;
  std::thread thread_;
  ApiClient client_{""};
  ApiClient ops_{""};
};

// A parent signed up by e-mail with one child, and signed in.
struct Family {
  std::string email;
  std::string password;
  std::string token;
  Id kid_id = 0;
};

// The sign-up form as the app builds it.
records::FormFields signupForm(const std::string& email, const std::string& password,
                               const std::string& child_name = "سارة",
                               const std::string& parent_name = "علي");
Family makeFamily(const TestServer& server, const std::string& email,
                  const std::string& password = "secret-123");
// The same against any server, such as one running as its own process.
Family makeFamily(const ApiClient& client, const std::string& email,
                  const std::string& password = "secret-123");
// The sign-in token, or empty text when refused.
std::string signIn(const TestServer& server, const std::string& email, const std::string& password);

// The code of the latest activation mail, or a reset link's code.
std::string activationCodeIn(const std::string& mail);
std::string resetCodeIn(const std::string& mail);

}  // namespace lawh::server::testing
