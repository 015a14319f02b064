// `lawh-server migrate`: moves an SQLite account database into PostgreSQL.
#pragma once

#include <string>
#include <vector>

namespace lawh::server {

extern const char* const kMigrateHelp;

// Returns the exit status: 0 copied, 1 refused or failed (nothing copied), 2 bad usage.
int runMigrate(const std::vector<std::string>& args);

}  // namespace lawh::server
