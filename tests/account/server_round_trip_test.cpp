// The app's own account client against the real lawh-server on loopback: sign-up, sign-in, children,
// content lists and a progress round trip.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/account_client.h"
#include "account/content.h"
#include "account/content_lists.h"
#include "account/records/records.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "platform/credential_store.h"
#include "shell/settings_keys.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace lawh {
namespace {

using server::testing::ServerProcess;
using server::testing::TempFolder;

class ServerRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<ServerProcess>(
        std::vector<std::string>{"--db", folder.file("lawh.db"), "--host", "127.0.0.1", "--port", "0",
                                 "--outbox", folder.file("outbox"), "--password-cost", "minimum"},
        folder.file("server.err"));
    ASSERT_TRUE(server->firstLine().starts_with("http://127.0.0.1:")) << server->firstLine();
    AppConfig config;
    config.accountServer = server->firstLine();
    client = &AccountClient::install(run.engine(), config, std::make_unique<MemoryCredentialStore>());
  }

  template <class Record>
  Record answer(const std::shared_ptr<HttpRequest>& request) {
    run.stepUntil([&] { return request->isDone(); }, 2000000);
    EXPECT_TRUE(request->ok()) << request->error() << " " << request->body();
    Record r{};
    from_json(nlohmann::json::parse(request->body(), nullptr, false), r);
    return r;
  }

  void signUpAndIn() {
    records::SignUpForm form;
    form.email = "parent@gmail.com";
    form.password = "a-long-password";
    form.name = "سارة";
    form.father_name = "أحمد";
    form.age = "01/03/2020";
    form.gender = "female";
    auto up = answer<records::SignUpAnswer>(client->postForm("/api/Sign-up/", records::toForm(form), false));
    ASSERT_EQ(up.status, 1) << up.message;
    auto in = answer<records::SignInAnswer>(
        client->postForm("/api/Sign-in/", {{"email", form.email}, {"password", form.password}}, false));
    ASSERT_EQ(in.status, 1) << in.message;
    ASSERT_FALSE(in.token.empty());
    client->storeToken(in.token);
    run.engine().settings().setInt(keys::kUserLogin, 1);
  }

  TempFolder folder;
  std::unique_ptr<ServerProcess> server;
  HeadlessRunner run;
  AccountClient* client = nullptr;
};

TEST_F(ServerRoundTrip, ALetterPostedAt100ComesBackUnderItsLetterKey) {
  signUpAndIn();
  auto kids = answer<records::KidList>(client->get("/api/get-registred-kids/", true));
  ASSERT_EQ(kids.data.size(), 1u);
  EXPECT_EQ(kids.data[0].fields.kid_name, "سارة");
  run.engine().settings().setInt(keys::kUserid, std::stoi(kids.data[0].pk));

  Component* caller = nullptr;
  run.engine().registerScene("S", [&](Scene& s) {
    Object& o = s.create("Account");
    o.add<ContentLists>();
    caller = &o.add<Content>();
  });
  run.start("S");
  auto& settings = run.engine().settings();
  ASSERT_TRUE(run.stepUntil([&] { return settings.hasKey(keys::lettersList(27)); }, 2000000));
  EXPECT_TRUE(run.stepUntil([&] { return settings.hasKey(keys::numbersList(9)); }, 2000000));

  ASSERT_TRUE(Content::postIfSignedIn(*caller, settings.getInt(keys::lettersList(1)), 100));
  run.stepUntil([&] { return run.engine().log().contains("progress posted"); }, 2000000);

  auto progress = answer<records::PerformanceDetail>(client->postForm(
      "/api/get_student_progress/", {{"student_id", std::to_string(settings.getInt(keys::kUserid))}}, true));
  EXPECT_EQ(progress.status, 1);
  EXPECT_EQ(progress.letters_content.at("ب"), "100");
  EXPECT_EQ(progress.letters_content.at("أ"), "0");
}

TEST_F(ServerRoundTrip, AWrongPasswordIsRefusedWithAStatusZero) {
  signUpAndIn();
  auto in = answer<records::SignInAnswer>(client->postForm(
      "/api/Sign-in/", {{"email", "parent@gmail.com"}, {"password", "wrong-password"}}, false));
  EXPECT_EQ(in.status, 0);
  EXPECT_TRUE(in.token.empty());
}

}  // namespace
}  // namespace lawh
