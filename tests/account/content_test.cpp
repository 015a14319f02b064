#include "account/content.h"
#include "account/content_lists.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "account/account_client.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "platform/credential_store.h"
#include "shell/settings_keys.h"
#include "support/recording_server.h"

namespace lawh {
namespace {

using testing::RecordingServer;

std::string lettersJson(int count, int firstId) {
  // Appended piece by piece: GCC 12 warns wrongly about chains of + on temporaries in Release builds.
  std::string out = R"({"letters": [)";
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ',';
    out += R"({"model": "content", "pk": ")";
    out += std::to_string(firstId + i);
    out += R"(", "fields": {"content_title": "t", "content_symbol": "s", "content_note": ""}})";
  }
  out += "]}";
  return out;
}

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppConfig config;
    config.accountServer = server.baseUrl();
    auto creds = std::make_unique<MemoryCredentialStore>();
    credentials = creds.get();
    client = &AccountClient::install(run.engine(), config, std::move(creds));
  }
  // Steps frames (never sleeping) until the server has seen `requests` requests.
  bool settle(std::size_t requests) {
    return run.stepUntil([&] { return server.received().size() >= requests; }, 200000);
  }
  bool logged(const std::string& text) {
    return run.stepUntil([&] { return run.engine().log().contains(text); }, 200000);
  }
  void startScene(const std::function<void(Object&)>& build) {
    run.engine().registerScene("S", [build](Scene& s) { build(s.create("Account")); });
    run.start("S");
  }

  RecordingServer server;
  HeadlessRunner run;
  AccountClient* client = nullptr;
  MemoryCredentialStore* credentials = nullptr;
};

TEST_F(ContentTest, ContentListsStoreEachIdUnderItsPositionAndKeepOlderEntriesBeyondAShorterList) {
  run.engine().settings().setInt(keys::lettersList(25), 999);
  server.reply("/api/get_letters/", {200, lettersJson(20, 500)});
  server.reply("/api/get_numbers/", {200, R"({"numbers": [{"pk": "71"}, {"pk": "72"}]})"});
  server.reply("/api/get_shapes/", {200, R"({"letters": [{"pk": "86"}]})"});
  server.reply("/api/get_paints/", {200, R"({"paints": [{"pk": "9"}]})"});
  startScene([](Object& o) { o.add<ContentLists>(); });
  ASSERT_TRUE(run.stepUntil(
      [&] {
        auto& s = run.engine().settings();
        return s.hasKey(keys::lettersList(0)) && s.hasKey(keys::numbersList(0)) &&
               s.hasKey(keys::shapesList(0)) && s.hasKey(keys::paintsList(0));
      },
      200000));

  auto& s = run.engine().settings();
  EXPECT_EQ(s.getInt(keys::lettersList(0)), 500);
  EXPECT_EQ(s.getInt(keys::lettersList(19)), 519);
  EXPECT_EQ(s.getInt(keys::lettersList(25)), 999);  // beyond the new list: kept
  EXPECT_EQ(s.getInt(keys::numbersList(1)), 72);
  EXPECT_EQ(s.getInt(keys::shapesList(0)), 86);
  EXPECT_EQ(s.getInt(keys::paintsList(0)), 9);

  auto got = server.received();
  std::set<std::string> paths;
  for (auto& r : got) {
    paths.insert(r.path);
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.header("Authorization"), "");  // the lists need no sign-in
  }
  EXPECT_EQ(paths, (std::set<std::string>{"/api/get_letters/", "/api/get_numbers/", "/api/get_shapes/",
                                          "/api/get_paints/"}));
}

TEST_F(ContentTest, FailedListFetchesAreLoggedAndChangeNoKey) {
  run.engine().settings().setInt(keys::lettersList(0), 42);
  server.reply("/api/get_letters/", {500, "oops"});
  server.reply("/api/get_numbers/", {200, "not json"});
  server.reply("/api/get_shapes/", {200, std::string(10 * 1024 * 1024, 'x')});
  startScene([](Object& o) { o.add<ContentLists>(); });
  ASSERT_TRUE(settle(4));
  EXPECT_TRUE(logged("not JSON"));
  EXPECT_TRUE(logged("get_shapes"));
  EXPECT_TRUE(logged("get_letters"));

  auto& s = run.engine().settings();
  EXPECT_EQ(s.getInt(keys::lettersList(0)), 42);
  EXPECT_FALSE(s.hasKey(keys::numbersList(0)));
  EXPECT_FALSE(s.hasKey(keys::shapesList(0)));
}

TEST_F(ContentTest, PostlevelSendsTheTokenAndTheFieldsInOrderAndAnUnfetchedIdIsZero) {
  credentials->set(kUserTokenCredential, "secret-token-123");
  run.engine().settings().setInt(keys::kUserLogin, 1);
  run.engine().settings().setInt(keys::kUserid, 17);
  server.reply("/api/update-student-progress/", {200, R"({"status": 1})"});
  server.reply("/api/get_student_all_progress/", {200, R"({"status": 1})"});
  Component* caller = nullptr;
  startScene([&](Object& o) { caller = &o.add<Content>(); });
  int id = run.engine().settings().getInt(keys::lettersList(4));  // never fetched
  ASSERT_TRUE(Content::postIfSignedIn(*caller, id, 40));
  auto posted = [&]() -> std::optional<testing::ReceivedRequest> {
    for (auto& r : server.received())
      if (r.path == "/api/update-student-progress/") return r;
    return std::nullopt;
  };
  ASSERT_TRUE(run.stepUntil([&] { return posted().has_value(); }, 200000));

  EXPECT_EQ(posted()->method, "POST");
  EXPECT_EQ(posted()->header("Authorization"), "Token secret-token-123");
  EXPECT_EQ(posted()->body, "student-id=17&content-id=0&progress=40");
}

TEST_F(ContentTest, ASignedOutDeviceNeverPosts) {
  credentials->set(kUserTokenCredential, "t");
  Component* caller = nullptr;
  startScene([&](Object& o) { caller = &o.add<Content>(); });
  EXPECT_FALSE(Content::postIfSignedIn(*caller, 5, 100));
  run.step(30);
  for (auto& r : server.received()) EXPECT_NE(r.path, "/api/update-student-progress/");
}

TEST_F(ContentTest, ThePerformanceFetchRunsAtCreationWhenATokenIsStoredAndWritesTheFourValues) {
  credentials->set(kUserTokenCredential, "tok");
  run.engine().settings().setInt(keys::kUserid, 3);
  server.reply("/api/get_student_all_progress/",
               {200, R"({"status": 1, "letters_performance": 42.5, "numbers_performance": 10,
                         "shapes_performance": 3, "puzzles_performance": 7})"});
  startScene([](Object& o) { o.add<Content>(); });
  ASSERT_TRUE(
      run.stepUntil([&] { return run.engine().settings().getFloat(keys::kLettersPerformance) > 0; }, 200000));

  auto& s = run.engine().settings();
  EXPECT_FLOAT_EQ(s.getFloat(keys::kLettersPerformance), 42.5f);
  EXPECT_FLOAT_EQ(s.getFloat(keys::kNumbersPerformance), 10);
  EXPECT_FLOAT_EQ(s.getFloat(keys::kShapesPerformance), 3);
  EXPECT_FLOAT_EQ(s.getFloat(keys::kPuzzlesPerformance), 7);
  ASSERT_FALSE(server.received().empty());
  EXPECT_EQ(server.received().front().body, "student_id=3");
  EXPECT_EQ(Content::instance.get(), run.find("Account")->get<Content>());
}

TEST_F(ContentTest, TheTokenNeverReachesTheSettingsStoreOrTheLog) {
  credentials->set(kUserTokenCredential, "tok-SHOULD-NOT-LEAK");
  run.engine().settings().setInt(keys::kUserLogin, 1);
  server.reply("/api/get_student_all_progress/", {500, "no"});
  server.reply("/api/update-student-progress/", {500, "no"});
  Component* caller = nullptr;
  startScene([&](Object& o) { caller = &o.add<Content>(); });
  ASSERT_TRUE(Content::postIfSignedIn(*caller, 1, 20));
  ASSERT_TRUE(settle(2));
  ASSERT_TRUE(logged("update-student-progress"));

  for (auto& line : run.engine().log().lines())
    EXPECT_EQ(line.find("SHOULD-NOT-LEAK"), std::string::npos) << line;
  run.engine().settings().flush();
  EXPECT_EQ(run.engine().settings().getString("user_token"), "");
}

}  // namespace
}  // namespace lawh
