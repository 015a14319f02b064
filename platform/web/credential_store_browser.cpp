// The secrets in a browser: the owner-only file store, in the data folder the page keeps in IndexedDB,
// copied to that storage after every change so that a reload still finds the sign-in. The page's
// storage is its origin's alone; as on a desktop without a keyring, that is the whole protection.

#include <iostream>

#include "platform/credential_store.h"
#include "platform/credential_store_file.h"
#include "platform/device.h"

namespace lawh {
namespace {

class StoredCredentials : public CredentialStore {
 public:
  StoredCredentials(std::filesystem::path file, Log log) : file_(std::move(file), std::move(log)) {}
  CredentialRead get(std::string_view name) override { return file_.get(name); }
  bool set(std::string_view name, std::string_view secret) override {
    return written(file_.set(name, secret));
  }
  bool erase(std::string_view name) override { return written(file_.erase(name)); }
  std::string_view backendName() const override { return "browser storage"; }

 private:
  static bool written(bool ok) {
    device::dataWritten();
    return ok;
  }
  FileCredentialStore file_;
};

}  // namespace

std::unique_ptr<CredentialStore> openCredentialStore(CredentialStoreOptions options) {
  CredentialStore::Log log =
      options.log ? options.log : [](std::string_view line) { std::cerr << line << '\n'; };
  std::filesystem::path file =
      options.file.empty() ? device::dataFolder() / "credentials.json" : std::move(options.file);
  log("credentials: kept in the browser's storage, " + file.string());
  return std::make_unique<StoredCredentials>(std::move(file), std::move(log));
}

}  // namespace lawh
