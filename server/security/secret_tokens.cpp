/*
 * Makes random secrets and computes the hashes that stand in for them. The two generators start
 * libsodium themselves before drawing. Both hash functions return raw bytes rather than hex, and
 * sameHash() compares such values.
 */
#include "server/security/secret_tokens.h"

#include <sodium.h>

#include <stdexcept>

namespace lawh::server {
namespace {

// sodium_init() returns 1 when the library is already running, so repeated calls are fine and only
// a negative result is an error.
void startSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

}  // namespace

std::string newToken() {
  startSodium();
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  char hex[2 * sizeof bytes + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  sodium_memzero(bytes, sizeof bytes);
  return hex;
}

std::string newDigitCode(int digits) {
  startSodium();
  std::string code;
  // Drawing digit by digit keeps leading zeros, and randombytes_uniform avoids the bias a plain
  // modulo would bring.
  for (int i = 0; i < digits; ++i) code += static_cast<char>('0' + randombytes_uniform(10));
  return code;
}

SecretHash secretHash(const std::string& secret) {
  unsigned char out[crypto_generichash_BYTES];
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                     nullptr, 0);
  // The length is passed explicitly because a hash may contain zero bytes.
  return SecretHash(reinterpret_cast<const char*>(out), sizeof out);
}

SecretHash keyedCodeHash(const std::string& server_secret, const std::string& code) {
  unsigned char out[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(server_secret.data()),
                              server_secret.size());
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(code.data()), code.size());
  crypto_auth_hmacsha256_final(&state, out);
  return SecretHash(reinterpret_cast<const char*>(out), sizeof out);
}

// Sizes are compared first, since sodium_memcmp reads a.size() bytes from both sides.
bool sameHash(const SecretHash& a, const SecretHash& b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace lawh::server
