/*
 * Tries the Secret Service when a session bus address is set, falls back to the file store
 * otherwise, and logs the choice.
 */
#include <iostream>

#include "platform/credential_store.h"
#include "platform/credential_store_file.h"
#include "platform/credential_store_secret_service.h"

namespace lawh {

std::unique_ptr<CredentialStore> openCredentialStore(CredentialStoreOptions options) {
  CredentialStore::Log log =
      options.log ? options.log : [](std::string_view line) { std::cerr << line << '\n'; };
  // Stands when connect is not tried; connect gets its address so that it can give its own reason.
  std::string why = "no session bus";
  if (auto bus = options.environment("DBUS_SESSION_BUS_ADDRESS"); bus && !bus->empty()) {
    if (auto store = SecretServiceCredentialStore::connect(options.secretServiceTimeout, log, &why)) {
      log("credentials: kept in the Secret Service");
      return store;
    }
  }
  std::filesystem::path file =
      options.file.empty() ? defaultCredentialFile(options.environment) : std::move(options.file);
  // Logged before file and log are moved into the store.
  log("credentials: kept in the file " + file.string() + " (" + why + ")");
  return std::make_unique<FileCredentialStore>(std::move(file), std::move(log));
}

}  // namespace lawh
