/*
 * These tests cover the children of an account: listing them, adding more up to the limit, and the
 * student info that depends on enrolment. The fixture signs up one family, which already brings a
 * first child, and sends its token with the requests. Changes are made through the API, except for
 * enrolment, which is written straight into storage, and are then read back through the API.
 */
#include <gtest/gtest.h>

#include "account/records/kid_records.h"
#include "account/records/sign_records.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

using records::KidList;
using records::SignUpAnswer;

// Fills in a complete form, so that a test has to name only what matters to it.
records::FormFields kidForm(const std::string& name, const std::string& gender = "male") {
  records::RegisterKidForm f;
  f.name = name;
  f.father_name = f.last_name = f.mother_name = "علي";
  f.age = "01/10/2016";
  f.gender = gender;
  f.level = "2";
  return records::toForm(f);
}

class KidRoutes : public ::testing::Test {
 protected:
  TestServer server;
  // Needs a running server, so it must stay declared after it.
  Family family = makeFamily(server, "kids.parent@gmail.com");
  // Asks the server again on every call, so a test sees the list as it is after its latest
  // request.
  KidList kids() { return server.client().get("/api/get-registred-kids/", family.token).as<KidList>(); }
};

TEST_F(KidRoutes, TheSignUpChildComesFirstInTheShapeOfTheChildrenList) {
  auto list = server.client().get("/api/get-registred-kids/", family.token);
  auto json = list.json();
  ASSERT_TRUE(json["data"].is_array());
  // Looked at in the raw JSON, because the type an id has on the wire is not visible in the parsed
  // record.
  EXPECT_TRUE(json["data"][0]["pk"].is_string());
  auto answer = list.as<KidList>();
  EXPECT_EQ(answer.status, 1);
  ASSERT_EQ(answer.data.size(), 1u);
  EXPECT_EQ(answer.data[0].pk, std::to_string(family.kid_id));
  EXPECT_EQ(answer.data[0].fields.kid_name, "سارة");
  EXPECT_EQ(answer.data[0].fields.father_name, "علي");
  EXPECT_EQ(answer.data[0].fields.gender, "female");
  EXPECT_EQ(answer.data[0].fields.age, "01/03/2015");
}

TEST_F(KidRoutes, UpToThreeChildrenInTheOrderTheyWereAdded) {
  // The sign-up child counts towards the limit: 1 + 2 added here makes 3, and the next one is
  // refused.
  EXPECT_EQ(
      server.client().post("/api/register-kid/", kidForm("يوسف"), family.token).as<SignUpAnswer>().status, 1);
  EXPECT_EQ(server.client()
                .post("/api/register-kid/", kidForm("مريم", "female"), family.token)
                .as<SignUpAnswer>()
                .status,
            1);
  auto fourth = server.client().post("/api/register-kid/", kidForm("عمر"), family.token).as<SignUpAnswer>();
  EXPECT_EQ(fourth.status, 0);
  EXPECT_FALSE(fourth.message.empty());

  auto list = kids();
  // Read after the refused fourth request, so it also shows that "عمر" was not stored.
  ASSERT_EQ(list.data.size(), 3u);
  EXPECT_EQ(list.data[1].fields.kid_name, "يوسف");
  EXPECT_EQ(list.data[2].fields.kid_name, "مريم");
  EXPECT_EQ(list.data[2].fields.gender, "female");
}

TEST_F(KidRoutes, AChildWithoutAGenderFieldIsStillAdded) {
  auto form = kidForm("نور");
  // Removes the field altogether, which is a different case from sending it empty.
  std::erase_if(form, [](const auto& field) { return field.first == "gender"; });
  EXPECT_EQ(server.client().post("/api/register-kid/", form, family.token).as<SignUpAnswer>().status, 1);
  EXPECT_EQ(kids().data.back().fields.gender, "");
}

TEST_F(KidRoutes, StudentInfoTurnsOnOnceAChildIsEnrolled) {
  auto before = server.client().get("/api/studentInfo/", family.token).as<records::StudentInfo>();
  EXPECT_EQ(before.status, 0);
  // The token stays the same throughout: the change from 0 to 1 comes from the enrolment alone,
  // without a new sign-in.
  Id school = server.storage().createSchool("مدرسة النور", "2026-01-01 08:00:00");
  server.storage().enrol(family.kid_id, school, "KG1", "2026-01-01 08:00:00");
  auto after = server.client().get("/api/studentInfo/", family.token).as<records::StudentInfo>();
  EXPECT_EQ(after.status, 1);
  EXPECT_EQ(after.schoolId, school);
}

TEST_F(KidRoutes, ChildrenOfOneFamilyStayOutOfAnothersList) {
  Family other = makeFamily(server, "other.parent@gmail.com");
  auto list = server.client().get("/api/get-registred-kids/", other.token).as<KidList>();
  // Both families have one child each, so a list that mixed them would hold two.
  ASSERT_EQ(list.data.size(), 1u);
  EXPECT_EQ(list.data[0].pk, std::to_string(other.kid_id));
}

}  // namespace
}  // namespace lawh::server::testing
