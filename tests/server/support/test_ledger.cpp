/*
 * Counts the stored rows over a connection of its own, with the same query on PostgreSQL and
 * SQLite, so the result doesn't pass through the ledgers under test.
 */
#include "support/test_ledger.h"

#include "server/storage/pg_connection.h"
#include "server/storage/sqlite_handle.h"

namespace lawh::server::testing {

long long TestLedger::storedCounts() const {
  if (database.postgres())
    return PgConnection(database.address()).exec("SELECT count(*) FROM attempt_counts").int64(0, 0);
  SqliteDb db(database.address(), false);
  Statement rows(db, "SELECT count(*) FROM attempt_counts");
  rows.step();
  return rows.int64(0);
}

}  // namespace lawh::server::testing
