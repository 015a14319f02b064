// The database a test server uses: an SQLite file in the test's folder, or, when LAWH_TEST_POSTGRES
// names a PostgreSQL database (scripts/with_postgres.sh sets it), a schema of its own in that
// database, dropped at the end, so that tests running at once never see each other's rows.
#pragma once

#include <optional>
#include <string>

namespace lawh::server::testing {

class TestDatabase {
 public:
  // sqlite_file: the file used when no PostgreSQL is given.
  explicit TestDatabase(const std::string& sqlite_file);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  // What `--db` takes: the file path or the URI with the schema on its search path.
  const std::string& address() const { return address_; }
  bool postgres() const { return schema_.has_value(); }

 private:
  std::string address_;
  std::optional<std::string> schema_;
};

// LAWH_TEST_POSTGRES, or empty when the tests run on SQLite alone.
std::string testPostgres();

// A new, empty schema in the PostgreSQL database at uri (owned by the connecting role), and uri with
// that schema as its search path.
std::string makeSchema(const std::string& uri, const std::string& schema);
void dropSchema(const std::string& uri, const std::string& schema);

}  // namespace lawh::server::testing
