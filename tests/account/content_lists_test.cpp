/*
 * Checks that the four content lists are fetched when the component is created and that each id is
 * stored under its position in its list. Later screens can then turn a position into a content id
 * through the settings. A shorter list or a failed fetch must leave older keys alone, so the tests
 * put known values there first.
 */
#include "account/content_lists.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/settings_store.h"
#include "shell/settings_keys.h"
#include "support/account_test.h"

namespace lawh {
namespace {

class ContentListsTest : public AccountTest {};

// Builds a letters answer whose ids count up from firstId, so position i holds firstId + i: with
// 500, position 19 holds 519.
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

TEST_F(ContentListsTest, StoreEachIdUnderItsPositionAndKeepOlderEntriesBeyondAShorterList) {
  // The new list covers positions 0 to 19, so a value at 25 shows whether anything beyond its end
  // is touched.
  run.engine().settings().setInt(keys::lettersList(25), 999);
  server.reply("/api/get_letters/", {200, lettersJson(20, 500)});
  server.reply("/api/get_numbers/", {200, R"({"numbers": [{"pk": "71"}, {"pk": "72"}]})"});
  // The shapes answer carries its list under "letters", unlike the numbers and paints answers,
  // which use their own names.
  server.reply("/api/get_shapes/", {200, R"({"letters": [{"pk": "86"}]})"});
  server.reply("/api/get_paints/", {200, R"({"paints": [{"pk": "9"}]})"});
  startScene([](Object& o) { o.add<ContentLists>(); });
  // The four answers may arrive in any order, so the wait needs the first key of each list.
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
  // A set ignores the order and repetition of the requests but fails on a missing or an additional
  // path.
  EXPECT_EQ(paths, (std::set<std::string>{"/api/get_letters/", "/api/get_numbers/", "/api/get_shapes/",
                                          "/api/get_paints/"}));
}

TEST_F(ContentListsTest, FailedListFetchesAreLoggedAndChangeNoKey) {
  run.engine().settings().setInt(keys::lettersList(0), 42);
  server.reply("/api/get_letters/", {500, "oops"});
  server.reply("/api/get_numbers/", {200, "not json"});
  // A body of 10 MiB that isn't JSON either; its failure must be logged with the path.
  server.reply("/api/get_shapes/", {200, std::string(10 * 1024 * 1024, 'x')});
  startScene([](Object& o) { o.add<ContentLists>(); });
  ASSERT_TRUE(settle(4));
  EXPECT_TRUE(logged("not JSON"));
  EXPECT_TRUE(logged("get_shapes"));
  EXPECT_TRUE(logged("get_letters"));

  auto& s = run.engine().settings();
  // The failed fetch must neither clear nor overwrite the id stored earlier.
  EXPECT_EQ(s.getInt(keys::lettersList(0)), 42);
  EXPECT_FALSE(s.hasKey(keys::numbersList(0)));
  EXPECT_FALSE(s.hasKey(keys::shapesList(0)));
}

}  // namespace
}  // namespace lawh
