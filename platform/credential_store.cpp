#include "platform/credential_store.h"

#include <iostream>

#include "platform/credential_store_file.h"
#include "platform/credential_store_secret_service.h"

namespace lawh {

CredentialRead MemoryCredentialStore::get(std::string_view name) {
  if (!available_) return {CredentialRead::Status::Unavailable, {}};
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
  if (auto home = environment("HOME"); home && !home->empty()) {
    return std::filesystem::path(*home) / ".local/share/lawh/credentials.json";
  }
  return {};
}

std::unique_ptr<CredentialStore> openCredentialStore(CredentialStoreOptions options) {
  CredentialStore::Log log =
      options.log ? options.log : [](std::string_view line) { std::cerr << line << '\n'; };
  std::string why = "no session bus";
  if (auto bus = options.environment("DBUS_SESSION_BUS_ADDRESS"); bus && !bus->empty()) {
    if (auto store = SecretServiceCredentialStore::connect(options.secretServiceTimeout, log, &why)) {
      log("credentials: kept in the Secret Service");
      return store;
    }
  }
  std::filesystem::path file =
      options.file.empty() ? defaultCredentialFile(options.environment) : std::move(options.file);
  log("credentials: kept in the file " + file.string() + " (" + why + ")");
  return std::make_unique<FileCredentialStore>(std::move(file), std::move(log));
}

}  // namespace lawh
