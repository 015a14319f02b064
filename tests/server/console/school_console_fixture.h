// Two schools with a teacher and a student family each, on a test server: the console tests' start.
#pragma once

#include <gtest/gtest.h>

#include "server/security/password_hasher.h"
#include "support/console_visitor.h"
#include "support/test_server.h"

namespace lawh::server::testing {

inline constexpr const char* kTeacherPassword = "teacher-pass-1";

class SchoolConsoleTest : public ::testing::Test {
 protected:
  TestServer server;
  Id school_a = server.storage().createSchool("مدرسة النور", "2026-03-05 14:30:00");
  Id school_b = server.storage().createSchool("مدرسة الأمل", "2026-03-05 14:30:00");
  Family family_a = makeFamily(server, "sara.parent@gmail.com");
  Family family_b = makeFamily(server, "yusuf.parent@gmail.com");

  void SetUp() override {
    addTeacher(school_a, "mona@alnoor.school");
    addTeacher(school_b, "karim@alamal.school");
    server.storage().enrol(family_a.kid_id, school_a, "KG1", "2026-03-05 14:30:00");
    server.storage().enrol(family_b.kid_id, school_b, "KG2", "2026-03-05 14:30:00");
  }

  void addTeacher(Id school, const std::string& email) {
    StaffMember staff{0, school, email, PasswordHasher(PasswordCost::minimum()).hash(kTeacherPassword),
                      "أ. منى"};
    ASSERT_TRUE(server.storage().addStaff(staff, "2026-03-05 14:30:00"));
  }

  ConsoleVisitor visitor() { return ConsoleVisitor(server.client().baseUrl()); }
  // A visitor signed in as the teacher of school A (or another staff e-mail), on the students page, so
  // it holds the session's form token.
  ConsoleVisitor teacher(const std::string& email = "mona@alnoor.school") {
    ConsoleVisitor v = visitor();
    EXPECT_EQ(v.signIn(email, kTeacherPassword).status, 303);
    EXPECT_EQ(v.get("/school/").status, 200);
    return v;
  }
  Id parentOf(const Family& family) { return *server.storage().kidAccount(family.kid_id); }
};

}  // namespace lawh::server::testing
