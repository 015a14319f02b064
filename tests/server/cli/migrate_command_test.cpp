// `lawh-server migrate` from a populated SQLite database into a real PostgreSQL (skipped when the
// suite runs without one): every row of every table equal afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "server/storage/pg_connection.h"
#include "server/storage/pg_storage.h"
#include "server/storage/sqlite_handle.h"
#include "server/storage/sqlite_storage.h"
#include "server/storage/sqlite_to_postgres.h"
#include "support/server_process.h"
#include "support/temp_folder.h"
#include "support/test_database.h"

namespace lawh::server::testing {
namespace {

// One column as text in SQL, the same in both dialects: raw bytes as upper-case hex, NULL marked.
std::string asText(const std::string& column, bool bytes, bool postgres) {
  std::string value = !bytes ? "CAST(" + column + " AS TEXT)"
                             : (postgres ? "upper(encode(" + column + ", 'hex'))" : "hex(" + column + ")");
  return "COALESCE(" + value + ", '<null>')";
}

std::string dumpQuery(const TableColumns& t, bool postgres) {
  std::string columns = t.columns;
  std::string bytes = t.bytes_columns;
  std::string select;
  std::size_t at = 0;
  while (at < columns.size()) {
    std::size_t end = std::min(columns.find(',', at), columns.size());
    std::string name = columns.substr(at, end - at);
    name.erase(0, name.find_first_not_of(' '));
    bool is_bytes = !bytes.empty() && (", " + bytes + ",").find(", " + name + ",") != std::string::npos;
    select += (select.empty() ? "" : " || '|' || ") + asText(name, is_bytes, postgres);
    at = end + 1;
  }
  return "SELECT " + select + " FROM " + t.table;
}

std::vector<std::string> sqliteRows(const std::string& path, const TableColumns& t) {
  SqliteDb db(path, false);
  Statement s(db, dumpQuery(t, false).c_str());
  std::vector<std::string> rows;
  while (s.step()) rows.push_back(s.text(0));
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::vector<std::string> postgresRows(const std::string& uri, const TableColumns& t) {
  PgConnection c(uri);
  PgResult r = c.exec(dumpQuery(t, true));
  std::vector<std::string> rows;
  for (int i = 0; i < r.rows(); ++i) rows.push_back(r.text(i, 0));
  std::sort(rows.begin(), rows.end());
  return rows;
}

// A database with a row in every table, ids with gaps, NULLs, raw bytes and Arabic text.
void populate(const std::string& path) {
  SqliteStorage s(path, true);
  s.seedContent(
      {{11, ContentKind::letter, 0, "ألف", "أ", ""}, {51, ContentKind::number, 0, "واحد", "١", "n"}});
  Account mail_parent;
  mail_parent.email = "Mail.Parent@gmail.com";
  mail_parent.password_hash = "$argon2id$v=19$m=8,t=1,p=1$abc";
  mail_parent.first_name = "علي";
  KidData kid{"سارة", "علي", "فاطمة", "أحمد", "female", "01/03/2015", "1", "KG1", "", "0791"};
  Id parent = 0;
  s.createAccount(mail_parent, kid, "2026-01-01T10:00:00Z", &parent);
  Account social_parent;
  social_parent.social_id = "fb-123";
  Id social = 0;
  s.createAccount(social_parent, kid, "2026-01-02T10:00:00Z", &social);
  Id second_kid = 0;
  s.addKid(parent, KidData{"عمر", "علي", "فاطمة", "أحمد", "male", "02/04/2017", "2", "", "", ""}, 3, "t",
           &second_kid);
  s.addToken(std::string("\x00\x01\xfe\xff", 4), parent, "t", 1766570000);
  s.setActivationCode(social, std::string("\x10\x00\x20", 3), "t");
  s.setResetCode(parent, std::string("\xaa\x00", 2), 1800000000);
  s.setProgress(second_kid, 11, 40, "t");
  s.setProgress(second_kid, 51, 100, "t");
  Id school = s.createSchool("مدرسة النور", "t");
  s.enrol(second_kid, school, "KG1", "t");
  Id message = s.addMessage({0, parent, school, "KG1", "سؤال عن الواجب", "2026-01-03", false, false});
  s.addMessage({0, school, parent, "KG1", "الجواب", "2026-01-04", false, true});
  s.markRead(message, school);
  s.addNotification({0, school, "", parent, "رحلة", "2026-01-05", false});
  s.addEvent(school, {"يوم مفتوح", "تفاصيل", "الساحة", "2026-04-01", "2026-04-01", "", "09:00", "11:00"});
  auto teacher =
      s.addStaff({0, school, "Mona@AlNoor.school", "$argon2id$v=19$m=8,t=1,p=1$def", "أ. منى"}, "t");
  s.addStaffSession(std::string("\x00\xff\x7f", 3), *teacher, 1766570000);
}

class MigrateCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!database.postgres()) GTEST_SKIP() << "LAWH_TEST_POSTGRES is not set";
    populate(folder.file("lawh.db"));
  }
  ProgramResult migrate() {
    return runProgram({"migrate", "--from", folder.file("lawh.db"), "--to", database.address()});
  }

  TempFolder folder;
  TestDatabase database{""};
};

TEST_F(MigrateCommand, EveryRowOfEveryTableArrivesEqual) {
  auto result = migrate();
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("users: 3\n"), std::string::npos) << result.out;
  for (const auto& t : accountTables()) {
    auto rows = sqliteRows(folder.file("lawh.db"), t);
    EXPECT_FALSE(rows.empty()) << t.table << " is populated by the fixture";
    EXPECT_EQ(postgresRows(database.address(), t), rows) << t.table;
  }
}

TEST_F(MigrateCommand, NewRowsAfterTheMoveTakeIdsPastTheCopiedOnes) {
  ASSERT_EQ(migrate().exit_code, 0);
  PgStorage moved(database.address(), 1);
  Account parent;
  parent.email = "after.move@gmail.com";
  Id account = 0;
  ASSERT_EQ(moved.createAccount(parent, KidData{}, "t", &account), CreateAccountResult::created);
  EXPECT_GT(account, 3);
  EXPECT_EQ(moved.accountByEmail("mail.parent@gmail.com")->first_name, "علي");
  Id school = moved.createSchool("مدرسة", "t");
  EXPECT_GT(moved.addMessage({0, account, school, "", "x", "d", false, false}), 2);
}

TEST_F(MigrateCommand, ATargetThatHoldsRowsIsRefusedAndLeftAsItWas) {
  ASSERT_EQ(migrate().exit_code, 0);
  auto again = migrate();
  EXPECT_EQ(again.exit_code, 1);
  EXPECT_NE(again.err.find("already holds rows"), std::string::npos) << again.err;
  EXPECT_EQ(postgresRows(database.address(), accountTables()[0]).size(), 3u);
}

TEST(MigrateUsage, AddressesOfTheWrongKindAreBadUsage) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"migrate", "--from", "a.db", "--to", "b.db"},
           {"migrate", "--from", "postgresql://x@127.0.0.1/a", "--to", "postgresql://x@127.0.0.1/b"},
           {"migrate", "--from", "a.db"},
       }) {
    auto result = runProgram(args);
    EXPECT_EQ(result.exit_code, 2) << args.back();
    EXPECT_FALSE(result.err.empty());
  }
}

}  // namespace
}  // namespace lawh::server::testing
