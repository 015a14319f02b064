// The app's own account client against the real lawh-server on loopback: sign-up, sign-in, children,
// content lists, a progress round trip, and a level played while the server was away.
#include <gtest/gtest.h>
#include <signal.h>

#include <nlohmann/json.hpp>

#include "account/account_client.h"
#include "account/content.h"
#include "account/content_lists.h"
#include "account/progress_queue.h"
#include "account/records/records.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "platform/credential_store.h"
#include "scenes/journey_driver.h"
#include "scenes/journey_steps.h"
#include "shell/settings_keys.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace lawh {
namespace {

using server::testing::ServerProcess;
using server::testing::TempFolder;

// Frames to step while the real server answers: headless frames take about a microsecond, answers come
// in real time.
constexpr int kPatience = 2000000;

std::unique_ptr<ServerProcess> startServer(const TempFolder& folder, const std::string& port) {
  return std::make_unique<ServerProcess>(
      std::vector<std::string>{"--db", folder.file("lawh.db"), "--host", "127.0.0.1", "--port", port,
                               "--outbox", folder.file("outbox"), "--password-cost", "minimum"},
      folder.file("server.err"));
}

template <class Record>
Record answer(HeadlessRunner& run, const std::shared_ptr<HttpRequest>& request) {
  run.stepUntil([&] { return request->isDone(); }, kPatience);
  EXPECT_TRUE(request->ok()) << request->error() << " " << request->body();
  Record r{};
  from_json(nlohmann::json::parse(request->body(), nullptr, false), r);
  return r;
}

// Signs a new parent up and in, as the account screens do, and keeps the token.
void signUpAndIn(HeadlessRunner& run, AccountClient& client) {
  records::SignUpForm form;
  form.email = "parent@gmail.com";
  form.password = "a-long-password";
  form.name = "سارة";
  form.father_name = "أحمد";
  form.age = "01/03/2020";
  form.gender = "female";
  auto up =
      answer<records::SignUpAnswer>(run, client.postForm("/api/Sign-up/", records::toForm(form), false));
  ASSERT_EQ(up.status, 1) << up.message;
  auto in = answer<records::SignInAnswer>(
      run, client.postForm("/api/Sign-in/", {{"email", form.email}, {"password", form.password}}, false));
  ASSERT_EQ(in.status, 1) << in.message;
  ASSERT_FALSE(in.token.empty());
  client.storeToken(in.token);
  run.engine().settings().setInt(keys::kUserLogin, 1);
}

class ServerRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    server = startServer(folder, "0");
    ASSERT_TRUE(server->firstLine().starts_with("http://127.0.0.1:")) << server->firstLine();
    AppConfig config;
    config.accountServer = server->firstLine();
    client = &AccountClient::install(run.engine(), config, std::make_unique<MemoryCredentialStore>());
  }

  template <class Record>
  Record answer(const std::shared_ptr<HttpRequest>& request) {
    return lawh::answer<Record>(run, request);
  }
  void signUpAndIn() { lawh::signUpAndIn(run, *client); }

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
  ASSERT_TRUE(run.stepUntil([&] { return settings.hasKey(keys::lettersList(27)); }, kPatience));
  EXPECT_TRUE(run.stepUntil([&] { return settings.hasKey(keys::numbersList(9)); }, kPatience));

  ASSERT_TRUE(Content::postIfSignedIn(*caller, settings.getInt(keys::lettersList(1)), 100));
  run.stepUntil([&] { return run.engine().log().contains("progress posted"); }, kPatience);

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

// The first half of a child's journey, all of level 5, is played while the server is away (stopped
// after the parent signed in); the server is back for the second half, back to the map and the first
// stage of level 6. The posts made offline wait, are sent again, and the server ends with level 5 at its
// final progress.
TEST(OfflineJourney, ALevelPlayedWhileTheServerWasAwayEndsWithTheServerHoldingItsFinalProgress) {
  TempFolder folder;
  std::unique_ptr<ServerProcess> server = startServer(folder, "0");
  const std::string base = server->firstLine();
  ASSERT_TRUE(base.starts_with("http://127.0.0.1:")) << base;
  const std::string port = base.substr(17, base.find('/', 17) - 17);

  testing::JourneyDriver j;
  AppConfig config;
  config.accountServer = base;
  AccountClient& client =
      AccountClient::install(j.engine(), config, std::make_unique<MemoryCredentialStore>());
  signUpAndIn(j.run, client);
  if (::testing::Test::HasFatalFailure()) return;
  SettingsStore& settings = j.engine().settings();
  auto kids = answer<records::KidList>(j.run, client.get("/api/get-registred-kids/", true));
  ASSERT_EQ(kids.data.size(), 1u);
  const std::string kid = kids.data[0].pk;
  settings.setInt(keys::kUserid, std::stoi(kid));
  auto letters = answer<records::LetterList>(j.run, client.get("/api/get_letters/", false));
  ASSERT_EQ(letters.letters.size(), 28u);
  for (int i = 0; i < 28; ++i) settings.setInt(keys::lettersList(i), std::stoi(letters.letters[i].pk));

  server->signal(SIGTERM);
  server->waitForExit();

  // The first half: all three stages of level 5 with nobody answering.
  j.start("Letter");
  testing::openLevel(j, 5);
  ASSERT_TRUE(testing::playStageOne(j));
  j.stepSeconds(3);
  ASSERT_TRUE(testing::playDrawingStage(j, 2));
  j.stepSeconds(3);
  ASSERT_TRUE(testing::playDrawingStage(j, 3));
  j.stepSeconds(4);
  ProgressQueue& queue = ProgressQueue::of(j.engine());
  const int letter5 = settings.getInt(keys::lettersList(4));
  EXPECT_EQ(queue.pending(), (std::vector<ProgressQueue::Post>{{std::stoi(kid), letter5, 100}}));
  EXPECT_GT(queue.secondsUntilNextTry(), 0);
  EXPECT_TRUE(j.engine().log().contains("kept to send again"));

  // The second half, with the server back: the map, then level 6.
  server = startServer(folder, port);
  ASSERT_EQ(server->firstLine(), base);
  j.pressBack();
  j.stepSeconds(1);
  testing::openLevel(j, 6);
  ASSERT_TRUE(testing::playStageOne(j));
  ASSERT_TRUE(j.run.stepUntil([&] { return queue.pending().empty(); }, kPatience));

  auto progress = answer<records::PerformanceDetail>(
      j.run, client.postForm("/api/get_student_progress/", {{"student_id", kid}}, true));
  EXPECT_EQ(progress.status, 1);
  EXPECT_EQ(progress.letters_content.at("ج"), "100");  // level 5
  EXPECT_EQ(progress.letters_content.at("ح"), "20");   // level 6, stage one
  EXPECT_EQ(progress.letters_content.at("ب"), "0");
}

}  // namespace
}  // namespace lawh
