/*
 * Runs the child list, the choice of a child and the add form against a fake server that answers
 * with three children. A fetched list goes into numbered settings keys, the chosen position then
 * fills the profile keys, and the progress of that child is requested. Because answers arrive
 * while the engine steps, the tests wait for a key, a panel or a request before they check the
 * outcome.
 */
#include "account/child_profiles.h"

#include <gtest/gtest.h>

#include "engine/settings_store.h"
#include "shell/settings_keys.h"
#include "support/account_screens.h"

namespace lawh {
namespace {

constexpr const char* kThreeKids = R"({"status": 1, "data": [
  {"model": "kid", "pk": "11", "fields": {"kid_name": "سارة", "father_name": "أحمد", "gender": "female",
   "age": "01/01/2016"}},
  {"model": "kid", "pk": "12", "fields": {"kid_name": "علي", "father_name": "أحمد", "gender": "male",
   "age": "01/12/2015"}},
  {"model": "kid", "pk": "13", "fields": {"kid_name": "ليلى", "father_name": "أحمد", "gender": "female",
   "age": "01/03/2019"}}]})";

class ChildProfilesTest : public AccountScreensTest {
 protected:
  // The token and the list answer are in place before the screens are built, so a request made
  // during building already finds both.
  void SetUp() override {
    AccountScreensTest::SetUp();
    credentials->set(kUserTokenCredential, "tok");
    server.reply("/api/get-registred-kids/", {200, kThreeKids});
    buildScreens();
  }
  SettingsStore& settings() { return run.engine().settings(); }
  // Gives the body of the first request to the path, or an empty string if there was none.
  std::string bodyOf(const std::string& path) const {
    for (auto& r : server.received())
      if (r.path == path) return r.body;
    return {};
  }
  // True as soon as one request to the path has been received, including one made before this
  // call.
  bool fetched(std::string_view path) {
    return run.stepUntil([&] { return requestsTo(std::string(path)) > 0; }, 2000000);
  }
};

TEST_F(ChildProfilesTest, TheListStoresEveryChildAndChoosesTheStoredOne) {
  // Position 1 is the second child in the list, so the profile must end up with id 12, a boy's
  // gender 0 and his own first name.
  settings().setInt(keys::kUser, 1);
  server.reply("/api/get_student_progress/", {200, R"({"status": 1, "letters_content": {"ب": "100"}})"});
  kids->getAllKids();
  // The progress answer comes last: ب is letter 2 and its "100" is stored as 3. Once that key is
  // set, the list has been stored too.
  ASSERT_TRUE(run.stepUntil([&] { return settings().getInt(keys::letterCompleted(2)) == 3; }, 2000000));

  EXPECT_EQ(settings().getInt(keys::kNumberOfKid), 3);
  EXPECT_EQ(settings().getInt(keys::childUserId(2)), 13);
  EXPECT_EQ(settings().getString(keys::childFirstName(0)), "سارة");
  EXPECT_EQ(settings().getString(keys::kFatherName), "أحمد");
  EXPECT_EQ(settings().getInt(keys::kUserid), 12);
  EXPECT_EQ(settings().getString(keys::kFirstName), "علي");
  EXPECT_EQ(settings().getInt(keys::kGender), 0);
  EXPECT_EQ(settings().getInt(keys::kAge), 11);
  EXPECT_EQ(kids->choseKid->options.size(), 3u);
  EXPECT_EQ(kids->choseKid->value(), 1);
  EXPECT_TRUE(isShown("choseKid"));
  EXPECT_EQ(kids->names, (std::vector<std::string>{"سارة", "علي", "ليلى"}));
}

TEST_F(ChildProfilesTest, ChoosingAnotherChildClearsEveryCompletionKeyAndAsksForThatChildsProgress) {
  kids->getAllKids();
  ASSERT_TRUE(run.stepUntil([&] { return kids->names.size() == 3; }, 2000000));
  for (int n = 1; n <= 28; ++n) settings().setInt(keys::letterCompleted(n), 3);
  for (int n = 1; n <= 10; ++n) settings().setInt(keys::numberCompleted(n), 2);
  // Taken before the choice, so that the search below skips the requests already made for the
  // child chosen first.
  const std::size_t before = server.received().size();
  kids->choseKid->setValue(2);

  // No frame is stepped after setValue, so the keys must be cleared and the profile switched
  // within that call, before any answer arrives. Progress left over from the former child would
  // otherwise show for the new one.
  for (int n = 1; n <= 28; ++n) EXPECT_EQ(settings().getInt(keys::letterCompleted(n)), 0) << n;
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(settings().getInt(keys::numberCompleted(n)), 0) << n;
  EXPECT_EQ(settings().getInt(keys::kUser), 2);
  EXPECT_EQ(settings().getInt(keys::kUserid), 13);
  EXPECT_EQ(settings().getInt(keys::kGender), 1);
  EXPECT_EQ(settings().getInt(keys::kAge), 7);
  for (const char* path : {"/api/get_student_all_progress/", "/api/get_student_progress/"}) {
    auto asked = [&] {
      auto received = server.received();
      // Both the path and the id count: position 2 holds id 13, and a request for another child
      // doesn't satisfy the wait.
      for (std::size_t i = before; i < received.size(); ++i)
        if (received[i].path == path && received[i].body == "student_id=13") return true;
      return false;
    };
    EXPECT_TRUE(run.stepUntil(asked, 2000000)) << path;
  }
}

TEST_F(ChildProfilesTest, AddingAChildSendsItsFormAndWithThreeChildrenNothingIsSent) {
  server.reply("/api/register-kid/", {200, R"({"status": 1})"});
  settings().setString(keys::kFatherName, "أحمد");
  settings().setInt(keys::kNumberOfKid, 2);
  // The drop-downs hold positions: month 9 is sent as 10, year 0 as 2015, level 1 as KG2 and
  // gender 0 as male. The day is sent as 01.
  kids->nameOfkid->setText("Omar");
  kids->gender->setValue(0);
  kids->DateMonth->setValue(9);
  kids->Dateyear->setValue(0);
  kids->lVl->setValue(1);
  // Opened by hand, so that its closing shows that the answer was handled.
  kids->AddPanl->setActive(true);
  kids->buttoaddkid();
  ASSERT_TRUE(run.stepUntil([&] { return !isShown("AddPanl"); }, 2000000));
  ASSERT_EQ(requestsTo("/api/register-kid/"), 1u);
  // The stored father's name fills the father, last and mother name fields, percent-encoded as
  // UTF-8. Fields without a value are still sent, empty.
  EXPECT_EQ(
      bodyOf("/api/register-kid/"),
      "name=Omar&father_name=%D8%A3%D8%AD%D9%85%D8%AF&last_name=%D8%A3%D8%AD%D9%85%D8%AF&mother_name=%D8%"
      "A3%D8%AD%D9%85%D8%AF&age=01%2F10%2F2015&gender=male&className=&telephone=&mobile=&level=KG2");
  EXPECT_EQ(kids->nameOfkid->text(), "");
  ASSERT_TRUE(fetched("/api/get-registred-kids/"));

  // The new list brings the count from 2 to 3, which is the limit the next press runs into.
  ASSERT_TRUE(run.stepUntil([&] { return settings().getInt(keys::kNumberOfKid) == 3; }, 2000000));
  const std::size_t before = requestsTo("/api/register-kid/");
  kids->buttoaddkid();
  // Thirty frames give a wrongly sent request time to reach the server.
  run.step(30);
  EXPECT_EQ(requestsTo("/api/register-kid/"), before);
}

TEST_F(ChildProfilesTest, AnEmptyListKeepsTheStoredChildrenAndHidesTheDropDownForOneChild) {
  server.reply("/api/get-registred-kids/", {200, R"({"status": 1, "data": []})"});
  settings().setInt(keys::kNumberOfKid, 1);
  settings().setString(keys::childFirstName(0), "سارة");
  // Shown first, so that the check at the end proves it was hidden: with one child there is
  // nothing to choose.
  kids->choseKid->object().setActive(true);
  kids->getAllKids();
  ASSERT_TRUE(fetched("/api/get_student_progress/"));
  EXPECT_EQ(settings().getInt(keys::kNumberOfKid), 1);
  EXPECT_EQ(settings().getString(keys::childFirstName(0)), "سارة");
  EXPECT_FALSE(isShown("choseKid"));
}

}  // namespace
}  // namespace lawh
