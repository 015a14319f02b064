// `lawh-server serve`: parse the settings, open the database, serve until SIGINT or SIGTERM.
#pragma once

#include <string>
#include <vector>

#include "server/config/server_settings.h"

namespace lawh::server {

extern const char* const kServeHelp;

// The settings of a serve command line (without the word "serve"); throws UsageError.
ServerSettings parseServeSettings(const std::vector<std::string>& args, bool* help);

// The whole command: prints the base URL on the first line of standard output once listening.
// Returns the exit status: 0 after a clean stop, 1 when the server cannot start, 2 for bad usage.
int runServe(const std::vector<std::string>& args);

}  // namespace lawh::server
