/*
 * Derives a form token from the session token and checks a presented one by deriving it again, so
 * nothing is stored between the two.
 */
#include "server/console/form_token.h"

#include <sodium.h>

#include "server/security/secret_tokens.h"

namespace lawh::server {
namespace {

// Keeps this HMAC apart from the activation codes' under the same secret.
constexpr const char* kPurpose = "school-console-form:";

}  // namespace

std::string formToken(const std::string& server_secret, const std::string& session_token) {
  SecretHash mac = keyedCodeHash(server_secret, kPurpose + session_token);
  // The extra byte holds the terminating NUL that sodium_bin2hex writes; pop_back takes it off
  // again.
  std::string hex(mac.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(mac.data()), mac.size());
  hex.pop_back();
  return hex;
}

bool formTokenMatches(const std::string& server_secret, const std::string& session_token,
                      const std::string& presented) {
  if (session_token.empty() || presented.empty()) return false;
  return sameHash(formToken(server_secret, session_token), presented);
}

}  // namespace lawh::server
