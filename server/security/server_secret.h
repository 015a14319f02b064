// The server's own secret (32 random bytes, kept as hex in a file of mode 0600 beside the database),
// made at the first start and read at every later one. It keys the hashes of activation codes.
#pragma once

#include <string>

namespace lawh::server {

// The secret in the file at path, which is created when missing. Throws std::runtime_error when the
// file cannot be made or read, or holds something else.
std::string loadServerSecret(const std::string& path);

}  // namespace lawh::server
