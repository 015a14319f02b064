/*
 * Loads the server's secret, making its file first if there is none. loadServerSecret() always
 * tries an exclusive create and then reads the file back, so a new secret and an old one pass the
 * same check. Failures are thrown, so no caller goes on with a missing or malformed secret.
 */
#include "server/security/server_secret.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <stdexcept>

namespace lawh::server {
namespace {

constexpr std::size_t kSecretBytes = 32;

// O_EXCL: when two servers start at once, one makes the file and the other reads it.
bool createSecretFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    // An existing file is the normal case at later starts and is left untouched.
    if (errno == EEXIST) return false;
    throw std::runtime_error("cannot create the server secret " + path);
  }
  unsigned char bytes[kSecretBytes];
  randombytes_buf(bytes, sizeof bytes);
  // Room for 64 digits, a newline and one spare byte: sodium_bin2hex puts its terminator at index
  // 64, where the newline then replaces it, and 65 bytes are written.
  char hex[2 * kSecretBytes + 2];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  sodium_memzero(bytes, sizeof bytes);
  hex[2 * kSecretBytes] = '\n';
  bool written = ::write(fd, hex, 2 * kSecretBytes + 1) == static_cast<ssize_t>(2 * kSecretBytes + 1) &&
                 ::fsync(fd) == 0;
  ::close(fd);
  // A partly written file must go, or later starts would find it and fail the hex check.
  if (!written) {
    ::unlink(path.c_str());
    throw std::runtime_error("cannot write the server secret " + path);
  }
  return true;
}

}  // namespace

std::string loadServerSecret(const std::string& path) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  createSecretFile(path);
  std::ifstream in(path);
  std::string hex;
  if (!(in >> hex)) throw std::runtime_error("cannot read the server secret " + path);
  bool is_hex = hex.size() == 2 * kSecretBytes && std::all_of(hex.begin(), hex.end(), [](char c) {
                  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                });
  if (!is_hex) throw std::runtime_error("the server secret " + path + " is not 64 hex digits");
  return hex;
}

}  // namespace lawh::server
