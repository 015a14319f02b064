// Moves an account database from SQLite into PostgreSQL: every row of every table, ids kept, in one
// PostgreSQL transaction, so that a failure leaves the target as it was.
#pragma once

#include <string>
#include <vector>

namespace lawh::server {

struct TableCopy {
  std::string table;
  long long rows = 0;
};

// The tables in the order they are copied (a row's references come before it), with their columns.
struct TableColumns {
  const char* table;
  const char* columns;        // comma-separated; the same names in both schemas
  const char* bytes_columns;  // of those, the ones holding raw bytes (BLOB / bytea)
};
const std::vector<TableColumns>& accountTables();

// sqlite_path must be a Lawh database; the PostgreSQL database at pg_uri gets its schema when it has
// none and must hold no rows. Throws StorageError (nothing copied) otherwise.
std::vector<TableCopy> copySqliteToPostgres(const std::string& sqlite_path, const std::string& pg_uri);

}  // namespace lawh::server
