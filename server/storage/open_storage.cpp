/*
 * Decides from the form of the address which storage to open. databaseKind() makes that choice for
 * openStorage(), and shownDatabase() masks the password for display.
 */
#include "server/storage/open_storage.h"

#include <regex>

#include "server/storage/pg_storage.h"
#include "server/storage/sqlite_storage.h"

namespace lawh::server {

DatabaseKind databaseKind(const std::string& db) {
  // rfind with position 0 matches only at the start, so this is a prefix test.
  if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0) return DatabaseKind::postgresql;
  static const std::regex scheme("^[A-Za-z][A-Za-z0-9+.-]*://");
  if (std::regex_search(db, scheme))
    throw StorageError(
        "unsupported database address; give a file path (SQLite) or a postgresql:// URI (PostgreSQL)");
  return DatabaseKind::sqlite;
}

std::string shownDatabase(const std::string& db) {
  static const std::regex password("^([A-Za-z][A-Za-z0-9+.-]*://[^:/@]*):[^@/]*@");
  return std::regex_replace(db, password, "$1:***@", std::regex_constants::format_first_only);
}

std::unique_ptr<Storage> openStorage(const std::string& db, bool create) {
  if (databaseKind(db) == DatabaseKind::postgresql) return std::make_unique<PgStorage>(db);
  return std::make_unique<SqliteStorage>(db, create);
}

}  // namespace lawh::server
