/*
 * Posts a child's progress on content items over HTTP and reads it back in two forms: a text value
 * per item and a mean percentage per kind of content. The fixture gives each test its own server
 * and family, and its helpers post and download with that family's token. Content ids mostly come
 * from the listing endpoints, so the order of a list matters: position 0 has to be the first
 * letter or number. Refused posts are checked in storage as well as in the answer.
 */
#include <gtest/gtest.h>

#include "account/records/content_records.h"
#include "account/records/progress_records.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

using records::Performance;
using records::PerformanceDetail;

class ProgressRoutes : public ::testing::Test {
 protected:
  TestServer server;
  // Needs the server, so it has to stay declared after it: members are initialised in declaration
  // order.
  Family family = makeFamily(server, "progress.parent@gmail.com");

  // Keeps the order in which the server lists the entries. The pk values are JSON strings, hence
  // the std::stoi in the callers.
  std::vector<std::string> ids(const std::string& path, const std::string& key) {
    std::vector<std::string> list;
    auto json = server.client().get(path).json();
    for (const auto& entry : json[key]) list.push_back(entry["pk"]);
    return list;
  }
  // Returns the whole answer, so that a test can check refusals as well as successes. The kid id
  // is narrowed to int because the form holds ints.
  Answer post(int content_id, int progress) {
    return server.client().post(
        "/api/update-student-progress/",
        records::toForm(records::ProgressForm{static_cast<int>(family.kid_id), content_id, progress}),
        family.token);
  }
  // A progress download of the family's child.
  Answer download(const std::string& path) {
    return server.client().post(
        path, records::toForm(records::StudentIdForm{static_cast<int>(family.kid_id)}), family.token);
  }
  // Sends a new request on every call, so call it after the posts whose effect it should show.
  PerformanceDetail progress() { return download("/api/get_student_progress/").as<PerformanceDetail>(); }
  Performance performance() { return download("/api/get_student_all_progress/").as<Performance>(); }
};

TEST_F(ProgressRoutes, ALetterPostedAt100ComesBackUnderItsLetterKeyAs100) {
  auto letters = ids("/api/get_letters/", "letters");
  // Fatal on purpose: indexing a shorter list below would be undefined behaviour.
  ASSERT_EQ(letters.size(), 28u);
  ASSERT_EQ(post(std::stoi(letters[4]), 100).status, 200);  // the fifth letter, "ج"

  auto answer = download("/api/get_student_progress/");
  EXPECT_EQ(answer.json()["letters_content"]["ج"], "100");
  auto model = answer.as<PerformanceDetail>();
  EXPECT_EQ(model.status, 1);
  EXPECT_EQ(model.letters_content.at("ج"), "100");
  EXPECT_EQ(model.letters_content.at("أ"), "0");
  auto json = answer.json();
  // Letters without any post must be in the answer too, so the test walks the full key list
  // instead of the one letter posted.
  for (const auto& key : records::kLetterKeys) EXPECT_TRUE(json["letters_content"].contains(key)) << key;
}

TEST_F(ProgressRoutes, NumbersAnswerUnderNum1ToNum10) {
  auto numbers = ids("/api/get_numbers/", "numbers");
  ASSERT_EQ(numbers.size(), 10u);
  post(std::stoi(numbers[0]), 40);
  post(std::stoi(numbers[9]), 100);
  auto model = progress();
  // The model counts from 0 and the JSON keys from 1: values[9] is "num10".
  EXPECT_EQ(model.numbers_content.values[0], "40");
  EXPECT_EQ(model.numbers_content.values[9], "100");
  EXPECT_EQ(download("/api/get_student_progress/").json()["numbers_content"]["num10"], "100");
}

// A post the app repeats after a lost answer, or one that arrives late, never undoes a later one.
TEST_F(ProgressRoutes, AHigherPostRaisesTheProgressAndALowerOrRepeatedOneLeavesIt) {
  auto letters = ids("/api/get_letters/", "letters");
  const int first = std::stoi(letters[0]), second = std::stoi(letters[1]);
  // Going from 20 to 100 shows that the first value stored is not simply kept.
  EXPECT_EQ(post(first, 20).status, 200);
  EXPECT_EQ(post(first, 100).status, 200);
  EXPECT_EQ(post(second, 100).status, 200);
  EXPECT_EQ(post(second, 20).status, 200);
  EXPECT_EQ(post(second, 100).status, 200);
  auto model = progress();
  EXPECT_EQ(model.letters_content.at("أ"), "100");
  EXPECT_EQ(model.letters_content.at("ب"), "100");
}

TEST_F(ProgressRoutes, PerformanceIsTheMeanProgressOfEachKindInPercent) {
  auto letters = ids("/api/get_letters/", "letters");
  // 14 letters at 100 over all 28 give 1400 / 28 = 50, so letters never posted count as 0 in the
  // mean.
  for (int i = 0; i < 14; ++i) post(std::stoi(letters[i]), 100);  // half the letters done
  post(std::stoi(ids("/api/get_numbers/", "numbers")[0]), 40);    // 40 of 10 numbers: 4
  post(86, 100);                                                  // the circle: 1 of 8 shapes
  post(std::stoi(ids("/api/get_paints/", "paints")[0]), 100);     // 1 of 29 pictures

  auto model = performance();
  EXPECT_EQ(model.status, 1);
  EXPECT_DOUBLE_EQ(model.letters_performance, 50.0);
  EXPECT_DOUBLE_EQ(model.numbers_performance, 4.0);
  EXPECT_DOUBLE_EQ(model.shapes_performance, 12.5);
  // 100 / 29 is 3.448..., which has to arrive rounded to 3.45, not cut to 3.44.
  EXPECT_DOUBLE_EQ(model.puzzles_performance, 3.45);  // 100 / 29, two decimals
  // The per-item download carries the letters mean as well, and the two have to agree.
  EXPECT_DOUBLE_EQ(progress().letters_performance, 50.0);
}

TEST_F(ProgressRoutes, ProgressOutsideZeroToHundredOrOnUnknownContentIsRefusedAndNotStored) {
  int letter = std::stoi(ids("/api/get_letters/", "letters")[0]);
  // The first two pairs step just outside the range on a known letter; the last two send a valid
  // 100 to ids that are no content.
  for (auto [content, value] :
       std::vector<std::pair<int, int>>{{letter, 101}, {letter, -1}, {0, 100}, {89, 100}}) {
    auto answer = post(content, value);
    EXPECT_EQ(answer.status, 400) << content << " " << value;
    EXPECT_EQ(answer.json()["status"], 0);
  }
  EXPECT_TRUE(server.storage().progress(family.kid_id).empty());
}

TEST_F(ProgressRoutes, ANewChildStartsAtZeroEverywhere) {
  auto model = performance();
  EXPECT_EQ(model.status, 1);
  // One comparison covers all four kinds, as percentages are not negative. It would also fail on a
  // NaN from a division by zero, since NaN equals nothing.
  EXPECT_EQ(model.letters_performance + model.numbers_performance + model.shapes_performance +
                model.puzzles_performance,
            0.0);
}

}  // namespace
}  // namespace lawh::server::testing
