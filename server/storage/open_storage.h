// What `--db` names: a plain path is an SQLite file; a postgresql:// (or postgres://) URI is a
// PostgreSQL database. Any other address (mysql://, file://, sqlite:// ...) is refused, never taken
// for a file path.
#pragma once

#include <memory>
#include <string>

#include "server/storage/storage.h"

namespace lawh::server {

enum class DatabaseKind { sqlite, postgresql };

// Throws StorageError with the reason for an address of an unknown scheme.
DatabaseKind databaseKind(const std::string& db);

// The address as it may be shown in messages and logs: a URI's password is replaced by "***".
std::string shownDatabase(const std::string& db);

// Opens (and with create, makes) the database db names. Throws StorageError.
std::unique_ptr<Storage> openStorage(const std::string& db, bool create);

}  // namespace lawh::server
