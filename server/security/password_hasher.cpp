/*
 * Hashes and verifies passwords with libsodium, each computation holding a semaphore slot while it
 * runs. The constructor starts the library and then hashes random bytes. verifyUnknown() later
 * checks against that hash, so it takes the same path through verify() as a real account.
 */
#include "server/security/password_hasher.h"

#include <sodium.h>

#include <stdexcept>

namespace lawh::server {
namespace {

class SlotGuard {
 public:
  explicit SlotGuard(std::counting_semaphore<64>& s) : s_(s) { s_.acquire(); }
  ~SlotGuard() { s_.release(); }

 private:
  std::counting_semaphore<64>& s_;
};

}  // namespace

// The slot count is clamped to 1..64: with zero slots the hash() call below would wait forever,
// and 64 is the semaphore's maximum.
PasswordHasher::PasswordHasher(PasswordCost cost, std::ptrdiff_t max_parallel)
    : cost_(cost), slots_(max_parallel < 1 ? 1 : (max_parallel > 64 ? 64 : max_parallel)) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  unsigned char unknowable[32];
  randombytes_buf(unknowable, sizeof unknowable);
  dummy_hash_ = hash(std::string(reinterpret_cast<char*>(unknowable), sizeof unknowable));
}

std::string PasswordHasher::hash(const std::string& password) {
  char out[crypto_pwhash_STRBYTES];
  SlotGuard slot(slots_);
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost_.ops_limit, cost_.mem_limit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("password hashing ran out of memory");
  return out;
}

bool PasswordHasher::verify(const std::string& stored_hash, const std::string& password) {
  // A well-formed hash string fits in STRBYTES with its terminator, so empty or longer input fails
  // before taking a slot.
  if (stored_hash.empty() || stored_hash.size() >= crypto_pwhash_STRBYTES) return false;
  SlotGuard slot(slots_);
  return crypto_pwhash_str_verify(stored_hash.c_str(), password.data(), password.size()) == 0;
}

bool PasswordHasher::verifyUnknown(const std::string& password) {
  verify(dummy_hash_, password);
  return false;
}

}  // namespace lawh::server
