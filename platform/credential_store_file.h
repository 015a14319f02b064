#pragma once

#include <filesystem>

#include "platform/credential_store.h"

namespace lawh {

// Secrets in one JSON file readable by its owner only: created with mode 0600 in a folder created with
// mode 0700, rewritten whole through a temporary file and a rename, so a crash leaves the old or the
// new file, never half of one. Removed when its last secret is erased. For systems without a Secret
// Service; the protection is the file's permissions, nothing more.
//
// A missing file holds no secrets. A file that cannot be read or is not a JSON object makes get()
// Unavailable (logged); the next set() replaces it.
class FileCredentialStore : public CredentialStore {
 public:
  FileCredentialStore(std::filesystem::path file, Log log = {});

  CredentialRead get(std::string_view name) override;
  // Secrets must be valid UTF-8 text; anything else is refused.
  bool set(std::string_view name, std::string_view secret) override;
  bool erase(std::string_view name) override;
  std::string_view backendName() const override { return "file"; }

  const std::filesystem::path& file() const { return file_; }

 private:
  struct Contents;
  Contents read() const;
  bool write(const Contents& contents);
  void problem(std::string_view what) const;

  std::filesystem::path file_;
  Log log_;
};

}  // namespace lawh
