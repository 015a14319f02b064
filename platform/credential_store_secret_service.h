#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/credential_store.h"

namespace lawh {

// Secrets in the desktop's Secret Service (GNOME Keyring, KWallet...) through libsecret, as items of
// the schema "org.lawh.Credential" with one attribute "name", stored in the default keyring.
//
// It never shows a prompt: a locked keyring is not unlocked, it makes get() Unavailable and set() and
// erase() fail. Every call gives up after `timeout`, so a Secret Service that hangs costs at most that.
// It needs no GLib main loop.
class SecretServiceCredentialStore : public CredentialStore {
 public:
  // Opens a session with the Secret Service on the session bus. Null, with the reason in *why, when
  // none answers within `timeout` or the default keyring is missing or locked.
  static std::unique_ptr<SecretServiceCredentialStore> connect(std::chrono::milliseconds timeout, Log log,
                                                               std::string* why);
  ~SecretServiceCredentialStore() override;

  CredentialRead get(std::string_view name) override;
  bool set(std::string_view name, std::string_view secret) override;
  bool erase(std::string_view name) override;
  std::string_view backendName() const override { return "Secret Service"; }

 private:
  struct Impl;
  explicit SecretServiceCredentialStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace lawh
