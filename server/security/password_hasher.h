// Password hashing with argon2id (libsodium's crypto_pwhash_str). The cost is a setting: production
// keeps libsodium's interactive limits; tests pick the minimum, still argon2id. Verification reads the
// cost from the stored hash, so hashes made with other limits keep working.
#pragma once

#include <cstddef>
#include <semaphore>
#include <string>

namespace lawh::server {

// The shortest password accepted at sign-up and on the reset page, in Unicode code points.
inline constexpr std::size_t kMinPasswordChars = 8;

struct PasswordCost {
  unsigned long long ops_limit = 2;           // crypto_pwhash_OPSLIMIT_INTERACTIVE
  std::size_t mem_limit = 64u * 1024 * 1024;  // bytes; crypto_pwhash_MEMLIMIT_INTERACTIVE

  static PasswordCost interactive() { return {}; }
  static PasswordCost minimum() { return {1, 8192}; }  // crypto_pwhash_*_MIN; for test suites
};

class PasswordHasher {
 public:
  // At most max_parallel hashes run at once, so a burst of sign-ins cannot exhaust memory.
  explicit PasswordHasher(PasswordCost cost, std::ptrdiff_t max_parallel = 2);

  // The argon2id string to store; throws std::runtime_error when out of memory.
  std::string hash(const std::string& password);
  bool verify(const std::string& stored_hash, const std::string& password);
  // Takes as long as verify() with a stored hash and is always false: an unknown e-mail must cost the
  // same as a wrong password, or the answer's timing tells which e-mails have accounts.
  bool verifyUnknown(const std::string& password);

 private:
  PasswordCost cost_;
  std::counting_semaphore<64> slots_;
  std::string dummy_hash_;  // of a random password nobody knows, at this hasher's cost
};

}  // namespace lawh::server
