// Random secrets (sign-in tokens, reset codes, activation codes) and the hashes kept in their place.
#pragma once

#include <string>

#include "server/storage/storage.h"

namespace lawh::server {

// 256 random bits as 64 lowercase hex digits.
std::string newToken();

// A decimal code of the given number of digits, uniformly drawn (for codes typed by hand).
std::string newDigitCode(int digits);

// The stored form of a secret: BLAKE2b-256 of its text. Secrets are random and long, so a fast hash
// suffices; short typed codes are also bound to one account and rate-limited.
SecretHash secretHash(const std::string& secret);

// The stored form of a short code typed by hand: HMAC-SHA-256 keyed with the server's secret, so the
// few million possible codes cannot be tried against a copy of the database.
SecretHash keyedCodeHash(const std::string& server_secret, const std::string& code);

// Constant-time comparison of two hashes.
bool sameHash(const SecretHash& a, const SecretHash& b);

}  // namespace lawh::server
