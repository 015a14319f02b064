// The account records as the app reads them: absent keys and keys of the wrong type read as empty.
#include <gtest/gtest.h>

#include "account/records/records.h"

namespace lawh::records {
namespace {

// Checks how account records are read from JSON, written back and turned into form fields. Reading
// is lenient: a bad value costs only its own field, and text that is not JSON gives an empty
// record, so callers get a usable record in each case. Writing is strict, as the tests compare
// exact text and exact field order.
TEST(AccountRecords, AbsentKeysAndWrongTypesReadAsEmpty) {
  auto model =
      parseLenient(R"({"status": "1", "message": 7, "token": "abc", "extra": true})").get<SignInAnswer>();
  EXPECT_EQ(model.status, 0);
  EXPECT_EQ(model.message, "");
  EXPECT_EQ(model.token, "abc");

  auto nothing = parseLenient("not json at all").get<KidList>();
  EXPECT_EQ(nothing.status, 0);
  EXPECT_TRUE(nothing.data.empty());

  auto shapes = parseLenient(R"({"data": [{"pk": "3", "fields": "no"}, 5, {"pk": 4}]})").get<KidList>();
  ASSERT_EQ(shapes.data.size(), 3u);  // entries keep their places
  EXPECT_EQ(shapes.data[0].pk, "3");
  EXPECT_EQ(shapes.data[0].fields.kid_name, "");
  EXPECT_EQ(shapes.data[1].pk, "");
  EXPECT_EQ(shapes.data[2].pk, "");
}

TEST(AccountRecords, IntegersOutside32BitsOrWithFractionsReadAsZeroAndNumbersKeepFractions) {
  // A fraction is not rounded: 1.5 reads as 0, not 1. 4294967296 is 2 to the power 32, past what
  // 32 bits hold.
  auto info = parseLenient(R"({"status": 1.5, "user_id": 4294967296})").get<UserInfoAnswer>();
  EXPECT_EQ(info.status, 0);
  EXPECT_EQ(info.user_id, 0);
  // These fields are floating point, so 12.5 stays whole, the integer 3 is accepted as 3.0 and the
  // absent key gives 0.
  auto perf = parseLenient(R"({"status": 1, "letters_performance": 12.5, "shapes_performance": 3})")
                  .get<Performance>();
  EXPECT_EQ(perf.status, 1);
  EXPECT_DOUBLE_EQ(perf.letters_performance, 12.5);
  EXPECT_DOUBLE_EQ(perf.shapes_performance, 3.0);
  EXPECT_DOUBLE_EQ(perf.numbers_performance, 0.0);
}

TEST(AccountRecords, WritingKeepsTheKeysInTheirGivenOrder) {
  // The ordered type matters: plain nlohmann::json sorts its keys, which would put "data" first
  // and "title" near the end.
  nlohmann::ordered_json j =
      KidList{"kids", 1, "success", "", {{"kids.kid", "7", {"سارة", "علي", "female", "01/03/2015", ""}}}};
  EXPECT_EQ(
      j.dump(),
      R"({"title":"kids","status":1,"type":"success","message":"","data":[{"model":"kids.kid","pk":"7",)"
      R"("fields":{"kid_name":"سارة","father_name":"علي","gender":"female","age":"01/03/2015","photo":""}}]})");
}

TEST(AccountRecords, LetterContentReadsTheTwentyEightLetterKeys) {
  // Keys map to fixed places: the last of the 28 letters lands at index 27 and "num10" at index 9.
  // A letter without a value and a key that is no letter both read as empty, without an exception.
  nlohmann::json j = {{"letters_content", {{"أ", "100"}, {"ي", "40"}}},
                      {"numbers_content", {{"num10", "100"}}}};
  auto p = j.get<PerformanceDetail>();
  EXPECT_EQ(p.letters_content.at("أ"), "100");
  EXPECT_EQ(p.letters_content.values[27], "40");
  EXPECT_EQ(p.letters_content.at("ب"), "");
  EXPECT_EQ(p.letters_content.at("not a letter"), "");
  EXPECT_EQ(p.numbers_content.values[9], "100");
}

TEST(AccountRecords, FormsListTheirFieldsInTheOrderTheyAreSent) {
  SignUpForm signup;
  auto form = toForm(signup);
  // Stops the test on a mismatch, since the loop below indexes both lists with one counter.
  ASSERT_EQ(form.size(), SignUpForm::kFields.size());
  for (std::size_t i = 0; i < form.size(); ++i) EXPECT_EQ(form[i].first, SignUpForm::kFields[i]);
  // The social sign-up sends the same fields, then the access token.
  auto social = toForm(SocialSignUpForm{signup, "token"});
  ASSERT_EQ(social.size(), SocialSignUpForm::kFields.size());
  for (std::size_t i = 0; i < social.size(); ++i) EXPECT_EQ(social[i].first, SocialSignUpForm::kFields[i]);
  // Without its last entry the social form must equal the plain one, values as well as names.
  EXPECT_EQ(FormFields(social.begin(), social.end() - 1), form);
  EXPECT_EQ(social.back(), (std::pair<std::string, std::string>{"access_token", "token"}));

  RegisterKidForm kid;
  // The empty gender is left out, not sent as an empty value, so the form is one shorter than its
  // field list. Once set, it takes its own place at index 5 and is not added at the end.
  EXPECT_EQ(toForm(kid).size(), RegisterKidForm::kFields.size() - 1);  // no gender field when empty
  kid.gender = "male";
  EXPECT_EQ(toForm(kid)[5], (std::pair<std::string, std::string>{"gender", "male"}));
  // Numbers are sent as decimal text.
  EXPECT_EQ(toForm(ProgressForm{7, 86, 100}),
            (FormFields{{"student-id", "7"}, {"content-id", "86"}, {"progress", "100"}}));
}

TEST(AccountRecords, TheActivationAnswerHasASpaceAfterEachColon) {
  // The text is compared letter for letter; a plain dump() would give {"status":1,"message":"ok"}
  // without the spaces.
  EXPECT_EQ(activationAnswerText(1, "ok"), R"({"status": 1, "message": "ok"})");
  EXPECT_EQ(activationAnswerText(-1, kWrongActivationCodeMessage),
            R"({"status": -1, "message": "كود تفعيل خاطئ ولايمكن تفعيل هذا الحساب"})");
}

}  // namespace
}  // namespace lawh::records
