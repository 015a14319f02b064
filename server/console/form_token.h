// The token every form of a console session carries, so that a page of another site cannot post in the
// teacher's name: an HMAC-SHA-256 of the session token under the server's secret, as 64 hex digits.
// It needs no storage of its own, and every instance that shares the secret checks it alike.
#pragma once

#include <string>

namespace lawh::server {

std::string formToken(const std::string& server_secret, const std::string& session_token);
// Constant-time; false for an empty or malformed token.
bool formTokenMatches(const std::string& server_secret, const std::string& session_token,
                      const std::string& presented);

}  // namespace lawh::server
