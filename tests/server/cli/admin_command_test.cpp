#include "server/cli/admin_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "server/cli/options.h"
#include "server/security/password_hasher.h"
#include "support/server_process.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

class AdminCommand : public ::testing::Test {
 protected:
  TestServer server;
  Family family = makeFamily(server, "admin.parent@gmail.com");
  std::string kid = std::to_string(family.kid_id);

  std::string run(const std::vector<std::string>& args) {
    std::ostringstream out;
    runAdminAction(server.storage(), args, out, server.clock().clock());
    return out.str();
  }
  std::string school(const std::string& name = "مدرسة النور") {
    std::string id = run({"create-school", "--name", name});
    return id.substr(0, id.find('\n'));
  }
};

TEST_F(AdminCommand, ListKidsShowsTheIdsTheSchoolEnrolsBy) {
  EXPECT_EQ(run({"list-kids", "--email", family.email}), kid + "\tسارة\n");
}

TEST_F(AdminCommand, EnrolledChildsParentGetsMessagesNotificationsAndEvents) {
  std::string id = school();
  run({"enrol", "--kid", kid, "--school", id, "--class", "KG1"});
  run({"message", "--school", id, "--kid", kid, "--text", "مرحباً"});
  run({"notify", "--school", id, "--kid", kid, "--text", "اجتماع غداً"});
  run({"event", "--school", id, "--title", "رحلة", "--date-from", "2026-04-01", "--time-from", "09:00"});

  auto info = server.client().get("/api/studentInfo/", family.token).json();
  EXPECT_EQ(info["status"], 1);
  EXPECT_EQ(std::to_string(info["schoolId"].get<int>()), id);
  auto messages = server.client().get("/api/get_message_list/", family.token).json()["messages_list"];
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["from_user_id"], id);
  EXPECT_EQ(messages[0]["date"], "2026-03-05 14:30:00");
  EXPECT_EQ(server.client().get("/api/unread_notfications/", family.token).json()["notifcations"].size(), 1u);
  auto events = server.client().get("/api/get_all_event/", family.token).json()["events"];
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["fields"]["date_from"], "2026-04-01");
}

TEST_F(AdminCommand, ASchoolReachesOnlyItsOwnStudents) {
  std::string mine = school("الأولى");
  std::string other = school("الثانية");
  run({"enrol", "--kid", kid, "--school", mine});
  EXPECT_THROW(run({"message", "--school", other, "--kid", kid, "--text", "x"}), std::runtime_error);
  EXPECT_THROW(run({"notify", "--school", other, "--kid", kid, "--text", "x"}), std::runtime_error);
  EXPECT_THROW(run({"enrol", "--kid", kid, "--school", "999"}), std::runtime_error);
  EXPECT_TRUE(server.client().get("/api/get_message_list/", family.token).json()["messages_list"].empty());
}

TEST_F(AdminCommand, TheInboxShowsWhatParentsSentToTheSchool) {
  std::string id = school();
  run({"enrol", "--kid", kid, "--school", id});
  server.client().post("/api/api_add_new_message/", {{"content_message", "سؤال من ولي الأمر"}}, family.token);
  EXPECT_NE(run({"inbox", "--school", id}).find("سؤال من ولي الأمر"), std::string::npos);
}

TEST_F(AdminCommand, CreateStaffMakesAConsoleAccountWhosePasswordIsStoredHashed) {
  std::string id = school();
  std::string password_file = server.folder().file("password");
  std::ofstream(password_file) << "teacher-pass-1\n";
  std::vector<std::string> create = {"create-staff", "--school",           id,
                                     "--email",      "mona@alnoor.school", "--name",
                                     "أ. منى",       "--password-file",    password_file};
  std::string staff_id = run(create);
  auto staff = server.storage().staffByEmail("mona@alnoor.school");
  ASSERT_TRUE(staff);
  EXPECT_EQ(staff_id, std::to_string(staff->id) + "\n");
  EXPECT_EQ(std::to_string(staff->school_id), id);
  EXPECT_EQ(staff->name, "أ. منى");
  EXPECT_EQ(staff->password_hash.rfind("$argon2id$", 0), 0u);
  EXPECT_TRUE(PasswordHasher(PasswordCost::minimum()).verify(staff->password_hash, "teacher-pass-1"));
  EXPECT_THROW(run(create), std::runtime_error) << "the e-mail is taken";

  std::string short_file = server.folder().file("short");
  std::ofstream(short_file) << "short\n";
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"create-staff", "--school", id, "--email", "a@b.c", "--name", "x", "--password-file", short_file},
           {"create-staff", "--school", id, "--email", "a@b.c", "--name", "x", "--password-file",
            "/no/such/file"},
           {"create-staff", "--school", id, "--email", "not-an-email", "--name", "x", "--password-file",
            password_file},
           {"create-staff", "--school", id, "--email", "a@b.c", "--name", "x", "--password",
            "on-the-command-line"}}) {
    EXPECT_THROW(run(args), UsageError) << args.back();
  }
  EXPECT_THROW(run({"create-staff", "--school", "999", "--email", "a@b.c", "--name", "x", "--password-file",
                    password_file}),
               std::runtime_error);
  EXPECT_FALSE(server.storage().staffByEmail("a@b.c"));
}

TEST_F(AdminCommand, StaffPasswordReplacesThePasswordAndEndsTheSessions) {
  std::string id = school();
  std::string first = server.folder().file("first");
  std::ofstream(first) << "teacher-pass-1\n";
  run({"create-staff", "--school", id, "--email", "mona@alnoor.school", "--name", "x", "--password-file",
       first});
  Id staff = server.storage().staffByEmail("mona@alnoor.school")->id;
  const SecretHash session = "session-hash";
  server.storage().addStaffSession(session, staff, 1000);

  std::string second = server.folder().file("second");
  std::ofstream(second) << "teacher-pass-2\r\n";
  run({"staff-password", "--email", "MONA@alnoor.school", "--password-file", second});
  PasswordHasher hasher(PasswordCost::minimum());
  const std::string hash = server.storage().staffByEmail("mona@alnoor.school")->password_hash;
  EXPECT_TRUE(hasher.verify(hash, "teacher-pass-2"));
  EXPECT_FALSE(hasher.verify(hash, "teacher-pass-1"));
  EXPECT_FALSE(server.storage().useStaffSession(session, 1001, 3600));
  EXPECT_THROW(run({"staff-password", "--email", "nobody@alnoor.school", "--password-file", second}),
               std::runtime_error);
}

TEST_F(AdminCommand, StaffAreListedPerSchoolAndRemovedWithTheirSessions) {
  std::string a = school();
  std::string b = school("مدرسة الأمل");
  std::string password = server.folder().file("password");
  std::ofstream(password) << "teacher-pass-1\n";
  for (const auto& [id, email] : std::vector<std::pair<std::string, std::string>>{
           {a, "mona@alnoor.school"}, {a, "ali@alnoor.school"}, {b, "karim@alamal.school"}})
    run({"create-staff", "--school", id, "--email", email, "--name", "x", "--password-file", password});
  std::string listed = run({"list-staff", "--school", a});
  EXPECT_LT(listed.find("\tali@alnoor.school\t"), listed.find("\tmona@alnoor.school\t"));
  EXPECT_EQ(listed.find("karim"), std::string::npos);

  Id mona = server.storage().staffByEmail("mona@alnoor.school")->id;
  server.storage().addStaffSession("session-hash", mona, 1000);
  run({"remove-staff", "--email", "mona@alnoor.school"});
  EXPECT_FALSE(server.storage().staffByEmail("mona@alnoor.school"));
  EXPECT_FALSE(server.storage().useStaffSession("session-hash", 1001, 3600));
  EXPECT_EQ(run({"list-staff", "--school", a}).find("mona"), std::string::npos);
  EXPECT_THROW(run({"remove-staff", "--email", "mona@alnoor.school"}), std::runtime_error);
}

TEST_F(AdminCommand, UsageMistakesAreUsageErrors) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"dance"},
                                             {"create-school"},
                                             {"create-school", "--name", "x", "--color", "red"},
                                             {"enrol", "--kid", "abc", "--school", "1"},
                                             {"message", "--school", "1", "--kid", kid}}) {
    EXPECT_THROW(run(args), UsageError) << (args.empty() ? "(none)" : args.front());
  }
}

TEST(AdminProgram, AMissingDatabaseIsNotCreatedAndExitsWith1) {
  TempFolder folder;
  auto result = runProgram({"admin", "--db", folder.file("typo.db"), "create-school", "--name", "x"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.file("typo.db")) &&
               std::filesystem::file_size(folder.file("typo.db")) > 0);
  EXPECT_EQ(runProgram({"admin", "create-school"}).exit_code, 2);
}

TEST(AdminProgram, HelpNeedsNoDatabaseAndShowsTheCommandAsked) {
  TempFolder folder;
  const std::string missing = folder.file("missing.db");
  struct Case {
    std::vector<std::string> args;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {{"admin", "--db", missing, "enrol", "--help"}, "enrol --kid ID --school ID [--class NAME]"},
      {{"admin", "--db", missing, "inbox", "--school", "2", "-h"}, "inbox --school ID"},
      {{"admin", "event", "--help"}, "[--time-from HH:MM]"},
      {{"admin", "--db", missing, "--help"}, "create-school --name NAME"},
  };
  for (const auto& c : cases) {
    auto result = runProgram(c.args);
    EXPECT_EQ(result.exit_code, 0) << c.args[c.args.size() - 2] << ": " << result.err;
    EXPECT_NE(result.out.find(c.shown), std::string::npos) << result.out;
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace lawh::server::testing
