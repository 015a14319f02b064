/*
 * Exercises the SQLite storage in two ways: through a real server process that is killed in the
 * middle of writing and started again, and through SqliteStorage objects opened directly on a
 * file. Alongside the storage, column() opens a connection of its own to the same file, to read
 * what was really stored or to alter the schema behind the storage's back. Each test has its own
 * temporary folder, and where a file is reopened the earlier storage or server is ended first by
 * its scope.
 */
#include "server/storage/sqlite_storage.h"
#include "server/storage/sqlite_schema.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "account/records/content_records.h"
#include "account/records/kid_records.h"
#include "account/records/progress_records.h"
#include "account/records/sign_records.h"
#include "server/security/secret_tokens.h"
#include "support/api_client.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace lawh::server::testing {
namespace {

// Runs one statement and returns the first column of its rows as text. A failed open or prepare
// gives the same empty list as a statement without rows. The column must not be NULL, since a
// string cannot be built from a null pointer.
std::vector<std::string> column(const std::string& db_path, const char* sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  // Without the CREATE flag a wrong path fails here instead of leaving a new, empty database
  // behind.
  if (sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
      // A statement that yields no rows, such as DROP TABLE, does its whole work in the first step
      // and ends the loop at once.
      while (sqlite3_step(stmt) == SQLITE_ROW)
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    // Must come before the close: sqlite3_close refuses to close a connection that still has
    // statements. On a null statement it does nothing.
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return rows;
}

// Port 0 lets the system pick a free port, so the tests read the address from the server's first
// line. Twelve threads leave room beyond the eight connections that the crash test keeps open.
std::vector<std::string> serveArgs(const TempFolder& folder) {
  return {
      "--db",  folder.file("lawh.db"),      "--port",          "0",       "--outbox",  folder.file("outbox"),
      "--log", folder.file("requests.log"), "--password-cost", "minimum", "--threads", "12"};
}

TEST(SqliteStorageCrash, TheDatabasePassesIntegrityCheckAfterKill9DuringABurstOfWrites) {
  TempFolder folder;
  std::string token;
  std::string kid;
  std::vector<std::string> contents;
  std::atomic<int> posted{0};
  std::atomic<int> writers_done{0};
  {
    ServerProcess server(serveArgs(folder), folder.file("stderr"));
    ASSERT_FALSE(server.firstLine().empty());
    ApiClient client(server.firstLine());
    records::SignUpForm form{"crash.parent@gmail.com",
                             "secret-123",
                             "سارة",
                             "علي",
                             "علي",
                             "علي",
                             "1",
                             "01/03/2015",
                             "",
                             "",
                             "",
                             "",
                             "",
                             "female"};
    ASSERT_EQ(client.post("/api/Sign-up/", records::toForm(form)).as<records::SignUpAnswer>().status, 1);
    token = client.post("/api/Sign-in/", {{"email", form.email}, {"password", form.password}})
                .as<records::SignInAnswer>()
                .token;
    kid = client.get("/api/get-registred-kids/", token).as<records::KidList>().data.at(0).pk;
    for (const auto& l : client.get("/api/get_letters/").as<records::LetterList>().letters)
      contents.push_back(l.pk);

    std::vector<std::thread> writers;
    for (int w = 0; w < 8; ++w) {
      writers.emplace_back([&, w] {
        // One client for each thread, reused for all its posts, so the burst is not slowed by
        // connecting each time.
        httplib::Client http(server.firstLine());
        http.set_keep_alive(true);
        http.set_tcp_nodelay(true);
        httplib::Headers headers{{"Authorization", "Token " + token}};
        for (int i = 0; i < 4000; ++i) {
          // Writers start three items apart and wrap round the list, so they touch different rows
          // as well as the same ones. Progress runs from 0 to 100 and starts over.
          std::string body = "student-id=" + kid + "&content-id=" + contents[(w * 3 + i) % contents.size()] +
                             "&progress=" + std::to_string(i % 101);
          auto result =
              http.Post("/api/update-student-progress/", headers, body, "application/x-www-form-urlencoded");
          // Also the way out after the kill: the next post gets no answer, the writer leaves its
          // loop and the join below can return.
          if (!result || result->status != 200) break;
          // Counts only writes the server confirmed with 200.
          ++posted;
        }
        ++writers_done;
      });
    }
    // Writers that all fail would never reach the count: stop waiting for them too.
    while (posted < 400 && writers_done < 8) std::this_thread::yield();
    // SIGKILL cannot be caught, so the server gets no chance to finish a transaction or close the
    // database.
    server.signal(SIGKILL);
    for (auto& t : writers) t.join();
    // A death by signal is reported as 128 plus its number, here 128 + 9 = 137.
    EXPECT_EQ(server.waitForExit(), 128 + SIGKILL);
  }
  // Checked only after the joins: an ASSERT returns from the test, and returning with running
  // threads would terminate the program.
  ASSERT_GE(posted.load(), 400) << "the burst of writes did not get going";
  std::string db = folder.file("lawh.db");
  EXPECT_EQ(column(db, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  EXPECT_TRUE(column(db, "PRAGMA foreign_key_check").empty());
  EXPECT_LT(posted.load(), 8 * 4000);  // the kill came during the burst

  // The server starts again on the same file and serves what was written.
  ServerProcess again(serveArgs(folder), folder.file("stderr2"));
  ASSERT_FALSE(again.firstLine().empty());
  // Uses the token and child id from before the kill, so the account, its sign-in and its progress
  // must all have survived.
  auto progress = ApiClient(again.firstLine())
                      .post("/api/get_student_progress/", {{"student_id", kid}}, token)
                      .as<records::PerformanceDetail>();
  EXPECT_EQ(progress.status, 1);
  EXPECT_GT(progress.letters_performance, 0.0);
}

TEST(SqliteStorageOpen, ADatabaseOfAnotherProgramIsRefused) {
  TempFolder folder;
  std::string path = folder.file("other.db");
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE photos(id INTEGER)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  // The create flag is true, yet it must not add its tables to a valid SQLite file that holds
  // something else.
  EXPECT_THROW(SqliteStorage(path, true), StorageError);
}

TEST(SqliteStorageOpen, WithoutCreateAMissingFileIsRefusedAndAnExistingOneOpens) {
  TempFolder folder;
  std::string path = folder.file("lawh.db");
  EXPECT_THROW(SqliteStorage(path, false), StorageError);
  { SqliteStorage created(path, true); }
  EXPECT_NO_THROW(SqliteStorage(path, false));
  // WAL mode is recorded in the file itself, which is why this separate connection sees it.
  EXPECT_EQ(column(path, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST(SqliteStorage, AddKidStopsAtTheLimitEvenUnderConcurrentAdds) {
  TempFolder folder;
  SqliteStorage storage(folder.file("lawh.db"), true);
  Account parent;
  parent.email = "limit@gmail.com";
  Id account = 0;
  KidData kid;
  kid.name = "first";
  ASSERT_EQ(storage.createAccount(parent, kid, "now", &account), CreateAccountResult::created);
  std::vector<std::thread> adders;
  std::atomic<int> added{0};
  for (int i = 0; i < 8; ++i)
    adders.emplace_back([&] {
      // The count and the insert have to act as one step: if two threads both saw two children,
      // both would add a third. The null pointer means the new child's id is not wanted.
      if (storage.addKid(account, kid, 3, "now", nullptr) == AddKidResult::added) ++added;
    });
  for (auto& t : adders) t.join();
  // The limit of 3 includes the child created with the account, so two of the eight adds succeed.
  EXPECT_EQ(added.load(), 2);
  EXPECT_EQ(storage.kids(account).size(), 3u);
}

// A database of the first version kept no time of use with its tokens: they start their lifetime at
// the upgrade, so nobody is signed out by it.
TEST(SqliteStorageOpen, TokensOfAFirstVersionDatabaseStayValidForAFullLifetimeAfterTheUpgrade) {
  TempFolder folder;
  const std::string path = folder.file("lawh.db");
  Id account = 0;
  const SecretHash token = secretHash("old-token");
  {
    SqliteStorage storage(path, true);
    Account parent;
    parent.email = "old@gmail.com";
    ASSERT_EQ(storage.createAccount(parent, KidData{}, "now", &account), CreateAccountResult::created);
    storage.addToken(token, account, "then", 0);
  }
  // From here the current schema is taken back to the older one: the column and tables it lacked
  // are removed and the version number is set to 1, which is what marks the file for upgrading.
  column(path, "ALTER TABLE tokens DROP COLUMN used_at");
  column(path, "DROP TABLE attempt_counts");
  column(path, "DROP TABLE staff_sessions");
  column(path, "DROP TABLE staff");
  column(path, "PRAGMA user_version = 1");
  // column() reports no errors, so this makes sure the column is really gone before the upgrade is
  // tested.
  ASSERT_TRUE(column(path, "SELECT name FROM pragma_table_info('tokens') WHERE name = 'used_at'").empty());

  SqliteStorage upgraded(path, false);
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // 89 days from now is inside a 90-day lifetime only if the upgrade set the time of use to about
  // now. A time of 0 would make the token decades old and refused.
  EXPECT_EQ(upgraded.useToken(token, now + 89 * 86400, 90 * 86400), account);
  // Succeeds only if the upgrade has put back the dropped attempt_counts table; a first attempt
  // counts as 1.
  EXPECT_EQ(upgraded.countAttempt("sign-in\n10.0.0.1", 1000, 60000, AttemptExpiry::after_first).count, 1);
  EXPECT_EQ(column(path, "PRAGMA user_version"), std::vector<std::string>{std::to_string(kSchemaVersion)});
}

}  // namespace
}  // namespace lawh::server::testing
