#include <gtest/gtest.h>

#include "server/storage/open_storage.h"
#include "server/storage/pg_connection.h"
#include "server/storage/sqlite_handle.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

// Takes away a table the health check reads, from outside the server, as a broken database would.
void breakDatabase(const std::string& db) {
  if (databaseKind(db) == DatabaseKind::postgresql)
    PgConnection(db).execScript("DROP TABLE content CASCADE");
  else
    SqliteDb(db, false).exec("DROP TABLE content");
}

TEST(Health, HealthzIs200WhileTheDatabaseAnswersAnd503WhenItDoesNot) {
  TestServer server;
  auto up = server.client().get("/healthz");
  EXPECT_EQ(up.status, 200);
  EXPECT_EQ(up.json()["database"], "up");
  breakDatabase(server.settings().db_path);
  auto down = server.client().get("/healthz");
  EXPECT_EQ(down.status, 503);
  EXPECT_EQ(down.json()["database"], "down");
}

}  // namespace
}  // namespace lawh::server::testing
