// `lawh-server admin --db PATH COMMAND [options]`: the school side's administration, run against the
// server's database (also while the server runs). Results go to standard output.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "server/storage/storage.h"
#include "server/util/clock.h"

namespace lawh::server {

// Every command with its options, for --help.
std::string adminHelp();

// Runs one admin command (the words after "--db PATH") on the storage; throws UsageError for bad
// usage, std::runtime_error for a refused action (unknown school, a child not the school's...).
void runAdminAction(Storage& storage, const std::vector<std::string>& args, std::ostream& out, Clock clock);

// The whole command; returns the exit status (0 done, 1 refused or failed, 2 bad usage).
int runAdmin(const std::vector<std::string>& args);

}  // namespace lawh::server
