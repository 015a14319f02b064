/*
 * Covers sending progress for a content id and fetching the performance figures, both with the
 * stored token. Creating the component starts the fetch, while a post goes out only for a
 * signed-in user, through a static call that takes the calling component. The tests therefore pick
 * out their request by path and look for its effect in the settings or the log.
 */
#include "account/content.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/settings_store.h"
#include "shell/settings_keys.h"
#include "support/account_test.h"

namespace lawh {
namespace {

class ContentTest : public AccountTest {};

TEST_F(ContentTest, PostlevelSendsTheTokenAndTheFieldsInOrderAndAnUnfetchedIdIsZero) {
  credentials->set(kUserTokenCredential, "secret-token-123");
  run.engine().settings().setInt(keys::kUserLogin, 1);
  run.engine().settings().setInt(keys::kUserid, 17);
  server.reply("/api/update-student-progress/", {200, R"({"status": 1})"});
  server.reply("/api/get_student_all_progress/", {200, R"({"status": 1})"});
  Component* caller = nullptr;
  startScene([&](Object& o) { caller = &o.add<Content>(); });
  // A key that was not stored reads as 0, and the post still goes out, with content-id=0.
  int id = run.engine().settings().getInt(keys::lettersList(4));  // never fetched
  ASSERT_TRUE(Content::postIfSignedIn(*caller, id, 40));
  // Searches by path, since the fetch made at creation reaches the same server. Gives nullopt
  // until the post has arrived.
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
  // A token is stored but kUserLogin is not set, so the token by itself doesn't count as being
  // signed in.
  startScene([&](Object& o) { caller = &o.add<Content>(); });
  EXPECT_FALSE(Content::postIfSignedIn(*caller, 5, 100));
  // The false result already says that nothing was sent; the frames let a stray request show up
  // before the list is searched.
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
  // An unset float reads as 0, so a positive value shows that the answer was stored. The other
  // three are read without further waiting, as they come from the same answer.
  ASSERT_TRUE(
      run.stepUntil([&] { return run.engine().settings().getFloat(keys::kLettersPerformance) > 0; }, 200000));

  auto& s = run.engine().settings();
  EXPECT_FLOAT_EQ(s.getFloat(keys::kLettersPerformance), 42.5f);
  EXPECT_FLOAT_EQ(s.getFloat(keys::kNumbersPerformance), 10);
  EXPECT_FLOAT_EQ(s.getFloat(keys::kShapesPerformance), 3);
  EXPECT_FLOAT_EQ(s.getFloat(keys::kPuzzlesPerformance), 7);
  ASSERT_FALSE(server.received().empty());
  // The first request received is the fetch from creation, and it carries the stored user id 3.
  EXPECT_EQ(server.received().front().body, "student_id=3");
  EXPECT_EQ(Content::instance.get(), run.find("Account")->get<Content>());
}

TEST_F(ContentTest, TheTokenNeverReachesTheSettingsStoreOrTheLog) {
  credentials->set(kUserTokenCredential, "tok-SHOULD-NOT-LEAK");
  run.engine().settings().setInt(keys::kUserLogin, 1);
  // Both requests fail on purpose: an error is what gets logged, and so is where a token could
  // slip into the text.
  server.reply("/api/get_student_all_progress/", {500, "no"});
  server.reply("/api/update-student-progress/", {500, "no"});
  Component* caller = nullptr;
  startScene([&](Object& o) { caller = &o.add<Content>(); });
  ASSERT_TRUE(Content::postIfSignedIn(*caller, 1, 20));
  ASSERT_TRUE(settle(2));
  // Makes sure the failed post has left its line; searching a log without it would prove little.
  ASSERT_TRUE(logged("update-student-progress"));

  for (auto& line : run.engine().log().lines())
    EXPECT_EQ(line.find("SHOULD-NOT-LEAK"), std::string::npos) << line;
  run.engine().settings().flush();
  EXPECT_EQ(run.engine().settings().getString("user_token"), "");
}

}  // namespace
}  // namespace lawh
