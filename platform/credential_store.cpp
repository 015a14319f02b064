/*
 * Keeps secrets in a map behind an availability switch that is checked before the map is touched,
 * and derives the credential file's path from the environment.
 */
#include "platform/credential_store.h"

namespace lawh {

CredentialRead MemoryCredentialStore::get(std::string_view name) {
  if (!available_) return {CredentialRead::Status::Unavailable, {}};
  // The map's std::less<> lets find compare a string_view directly, without building a string.
  auto it = secrets_.find(name);
  if (it == secrets_.end()) return {CredentialRead::Status::Absent, {}};
  return {CredentialRead::Status::Found, it->second};
}

bool MemoryCredentialStore::set(std::string_view name, std::string_view secret) {
  if (!available_) return false;
  secrets_.insert_or_assign(std::string(name), std::string(secret));
  return true;
}

bool MemoryCredentialStore::erase(std::string_view name) {
  if (!available_) return false;
  if (auto it = secrets_.find(name); it != secrets_.end()) secrets_.erase(it);
  return true;
}

std::filesystem::path defaultCredentialFile(const Environment& environment) {
  // The XDG rules: a relative XDG_DATA_HOME is ignored.
  if (auto data = environment("XDG_DATA_HOME"); data && std::filesystem::path(*data).is_absolute()) {
    return std::filesystem::path(*data) / "lawh" / "credentials.json";
  }
  // An empty XDG_DATA_HOME is not absolute either, so it also ends up here.
  if (auto home = environment("HOME"); home && !home->empty()) {
    return std::filesystem::path(*home) / ".local/share/lawh/credentials.json";
  }
  return {};
}

}  // namespace lawh
