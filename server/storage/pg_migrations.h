// The PostgreSQL schema of the account server as numbered migrations, applied in order at start and
// recorded in schema_migrations. Migration N gives the tables of the SQLite schema's version N (its
// user_version), so one database moves to the other column for column.
#pragma once

#include <string>
#include <vector>

#include "server/storage/pg_connection.h"

namespace lawh::server {

struct Migration {
  int version;
  const char* sql;
};

const std::vector<Migration>& pgMigrations();

// Applies the migrations the database lacks, under a lock held until its transaction ends, so that
// instances starting together on an empty database take turns. Throws StorageError for a database
// written by a newer lawh-server or holding tables of another program.
void migrate(PgConnection& connection);

}  // namespace lawh::server
