/*
 * Moves an SQLite account database into PostgreSQL in two stages. The first reads --from and --to
 * and has databaseKind confirm that each names the right kind of database; a UsageError or
 * StorageError there gives status 2. The second hands both to copySqliteToPostgres, and a failure
 * there gives status 1.
 */
#include "server/cli/migrate_command.h"

#include <iostream>

#include "server/cli/options.h"
#include "server/storage/open_storage.h"
#include "server/storage/sqlite_to_postgres.h"

namespace lawh::server {

const char* const kMigrateHelp =
    R"(usage: lawh-server migrate --from PATH --to URI

Copies every account, child, token, code, progress value, school, enrolment, message, notification
and event of the SQLite database PATH into the PostgreSQL database URI (postgresql://...), ids kept,
in one transaction. The target gets its tables when it has none and must hold no rows. Stop the
server on PATH first; start the servers on URI afterwards. Prints the rows copied per table.

  --from PATH   the SQLite database file
  --to URI      the PostgreSQL connection URI
)";

int runMigrate(const std::vector<std::string>& args) {
  std::string from;
  std::string to;
  try {
    Options o(args, {"from", "to"});
    if (o.help()) {
      std::cout << kMigrateHelp;
      return 0;
    }
    // Read after the help() check, so that a bare --help works without either option.
    from = o.required("from");
    to = o.required("to");
    if (databaseKind(from) != DatabaseKind::sqlite)
      throw UsageError("--from must be an SQLite database file");
    if (databaseKind(to) != DatabaseKind::postgresql) throw UsageError("--to must be a postgresql:// URI");
  } catch (const UsageError& e) {
    std::cerr << "lawh-server migrate: " << e.what() << "\n(see lawh-server migrate --help)\n";
    return 2;
  } catch (const StorageError& e) {
    std::cerr << "lawh-server migrate: " << e.what() << "\n(see lawh-server migrate --help)\n";
    return 2;
  }
  try {
    // The call is made once, before the loop prints anything.
    for (const auto& table : copySqliteToPostgres(from, to))
      std::cout << table.table << ": " << table.rows << "\n";
    return 0;
  } catch (const std::exception& e) {
    // The target goes through shownDatabase instead of being printed as given, because a
    // PostgreSQL URI can carry a password.
    std::cerr << "lawh-server migrate: " << from << " into " << shownDatabase(to) << ": " << e.what() << "\n";
  }
  return 1;
}

}  // namespace lawh::server
