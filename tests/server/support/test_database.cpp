/*
 * Chooses between an SQLite path and a PostgreSQL schema by one environment variable. With
 * PostgreSQL, a schema is made at construction and dropped at destruction, and its presence in
 * schema_ is what marks that case.
 */
#include "support/test_database.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "server/storage/pg_connection.h"

namespace lawh::server::testing {
namespace {

// The pid separates test processes running at once, the counter the databases within one process:
// test_4711_0, then test_4711_1.
std::string freshSchemaName() {
  static std::atomic<int> count{0};
  return "test_" + std::to_string(getpid()) + "_" + std::to_string(count++);
}

}  // namespace

std::string testPostgres() {
  const char* uri = std::getenv("LAWH_TEST_POSTGRES");
  return uri ? uri : "";
}

std::string makeSchema(const std::string& uri, const std::string& schema) {
  PgConnection c(uri);
  // The name is made here of letters, digits and underscores, never of outside text.
  c.execScript("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema);
  // %3D is an encoded equals sign inside the options value; a URI that already has a query is
  // extended with & instead of ?.
  return uri + (uri.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
}

void dropSchema(const std::string& uri, const std::string& schema) {
  PgConnection c(uri);
  c.execScript("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
}

TestDatabase::TestDatabase(const std::string& sqlite_file) : address_(sqlite_file) {
  std::string uri = testPostgres();
  if (uri.empty()) return;
  schema_ = freshSchemaName();
  address_ = makeSchema(uri, *schema_);
}

TestDatabase::~TestDatabase() {
  if (schema_) dropSchema(testPostgres(), *schema_);
}

}  // namespace lawh::server::testing
