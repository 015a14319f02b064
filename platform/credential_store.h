#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/app_config.h"

namespace lawh {

// The secrets the app keeps: the sign-in token and the remembered sign-up password.
inline constexpr std::string_view kUserTokenCredential = "user_token";
inline constexpr std::string_view kSignupPasswordCredential = "signup-password";

// The answer to a credential lookup. "Unavailable" is not "absent": the secret may well be stored,
// but the store cannot be read now (a locked keyring, an unreadable file), so a caller must not act as
// if it had been deleted.
struct CredentialRead {
  enum class Status { Found, Absent, Unavailable };
  Status status = Status::Absent;
  std::string secret;  // empty unless Found

  bool found() const { return status == Status::Found; }
};

// Protected storage of named secrets, kept apart from the settings store and the config. Backends
// log their failures as one line each, with the secret's name but never its value.
// Not thread-safe: one owner (the main loop) calls it.
class CredentialStore {
 public:
  // Receives one line of text per problem, without a trailing newline. The default writes to std::cerr.
  using Log = std::function<void(std::string_view)>;

  virtual ~CredentialStore() = default;

  virtual CredentialRead get(std::string_view name) = 0;
  // False when the secret could not be stored (and the old one, if any, may remain).
  virtual bool set(std::string_view name, std::string_view secret) = 0;
  // True when no secret of that name remains stored (also when there was none).
  virtual bool erase(std::string_view name) = 0;
  // Which backend this is, for the log ("Secret Service", "file", "memory").
  virtual std::string_view backendName() const = 0;
};

// Secrets in a map, for tests of other components. setAvailable(false) makes it behave like a locked
// keyring: get() gives Unavailable and set()/erase() fail, with nothing changed.
class MemoryCredentialStore : public CredentialStore {
 public:
  CredentialRead get(std::string_view name) override;
  bool set(std::string_view name, std::string_view secret) override;
  bool erase(std::string_view name) override;
  std::string_view backendName() const override { return "memory"; }

  void setAvailable(bool available) { available_ = available; }

 private:
  std::map<std::string, std::string, std::less<>> secrets_;
  bool available_ = true;
};

// $XDG_DATA_HOME/lawh/credentials.json, else ~/.local/share/lawh/credentials.json; empty when neither
// folder is known.
std::filesystem::path defaultCredentialFile(const Environment& environment);

struct CredentialStoreOptions {
  Environment environment = processEnvironment();  // reads DBUS_SESSION_BUS_ADDRESS, XDG_DATA_HOME, HOME
  std::filesystem::path file;                      // the fallback file; empty: defaultCredentialFile()
  std::chrono::milliseconds secretServiceTimeout{2000};  // longest wait on any one Secret Service call
  CredentialStore::Log log;
};

// The Secret Service (libsecret) when one answers on the session bus with an unlocked default
// keyring; otherwise the fallback file (mode 0600). With no session bus address set it goes straight
// to the file. Logs one line naming the backend in use and, for the file, why.
std::unique_ptr<CredentialStore> openCredentialStore(CredentialStoreOptions options);

}  // namespace lawh
