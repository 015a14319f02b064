/*
 * Keeps named secrets as libsecret items. connect() opens a session and accepts it once the
 * default keyring proves present and unlocked; get(), set() and erase() then reuse that service.
 * Each of these calls makes its own Deadline, whose cancellable goes into the blocking libsecret
 * calls it makes, so several steps share one time budget. Small owner structs release the GLib
 * objects on the early returns too. Failures end up as a logged line plus a status or false, or as
 * *why while connecting.
 */
#include "platform/credential_store_secret_service.h"

#include <libsecret/secret.h>

#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>

namespace lawh {
namespace {

// Lookups match on the attribute "name" under this schema name, so changing either string would
// leave items already stored out of reach. The schema is a function-local static, built once on
// first use, so the pointer stays valid for the rest of the run.
const SecretSchema* credentialSchema() {
  static const SecretSchema schema = [] {
    SecretSchema s{};
    s.name = "org.lawh.Credential";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0].name = "name";
    s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
    return s;  // the zeroed attributes[1] ends the list
  }();
  return &schema;
}

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Owns both the list nodes and one reference on each item. A null list is an empty one to GLib, so
// a failed or empty search needs no special case.
struct ItemList {
  GList* items = nullptr;
  ~ItemList() { g_list_free_full(items, g_object_unref); }
};

// The temporary string behind c_str() lives until secret_attributes_build returns, which is long
// enough because the table keeps its own copies.
struct Attributes {
  GHashTable* table;
  explicit Attributes(std::string_view name)
      : table(secret_attributes_build(credentialSchema(), "name", std::string(name).c_str(), nullptr)) {}
  ~Attributes() { g_hash_table_unref(table); }
};

struct Error {
  GError* error = nullptr;
  ~Error() { g_clear_error(&error); }
  // Also usable when the call failed without filling in an error.
  std::string message() const { return error ? error->message : "no answer"; }
};

// A cancellable that a watchdog thread cancels once `limit` has passed, so that no synchronous
// libsecret call can hang the app (a busy or stuck Secret Service, a pending prompt).
class Deadline {
 public:
  // The thread starts in the constructor body, once the mutex, the condition variable and done_
  // exist, since it uses them right away.
  explicit Deadline(std::chrono::milliseconds limit) : cancellable_(g_cancellable_new()) {
    watchdog_ = std::thread([this, limit] {
      std::unique_lock lock(mutex_);
      // wait_for returns the predicate's value: false means the limit passed with done_ still
      // unset, so spurious wakeups and a destructor that came first do not cancel.
      if (!finished_.wait_for(lock, limit, [this] { return done_; })) g_cancellable_cancel(cancellable_);
    });
  }
  // The order matters: done_ is set under the mutex so the watchdog cannot miss it, and the join
  // comes before the unref so the thread cannot cancel a freed object. A call that ends early
  // therefore does not sit out the rest of the limit.
  ~Deadline() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    finished_.notify_one();
    watchdog_.join();
    g_object_unref(cancellable_);
  }
  GCancellable* cancellable() const { return cancellable_; }

 private:
  GCancellable* cancellable_;
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  std::thread watchdog_;
};

// The default keyring, read afresh (libsecret's cached lock state is only updated by a main loop).
GObjectPtr<SecretCollection> defaultCollection(SecretService* service, const Deadline& deadline,
                                               std::string* why) {
  Error error;
  GObjectPtr<SecretCollection> collection(secret_collection_for_alias_sync(
      service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, deadline.cancellable(), &error.error));
  // Null without an error means the lookup worked but no collection carries the default alias.
  if (!collection) {
    *why =
        error.error ? "the Secret Service did not answer: " + error.message() : "there is no default keyring";
  } else if (secret_collection_get_locked(collection.get())) {
    *why = "the default keyring is locked";
    // Dropping the locked collection lets callers test a single thing, null, for both missing and
    // locked.
    collection.reset();
  }
  return collection;
}

}  // namespace

struct SecretServiceCredentialStore::Impl {
  GObjectPtr<SecretService> service;
  std::chrono::milliseconds timeout;
  Log log;

  void problem(std::string_view what) const { log("credentials: Secret Service: " + std::string(what)); }
};

SecretServiceCredentialStore::SecretServiceCredentialStore(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)) {}
SecretServiceCredentialStore::~SecretServiceCredentialStore() = default;

std::unique_ptr<SecretServiceCredentialStore> SecretServiceCredentialStore::connect(
    std::chrono::milliseconds timeout, Log log, std::string* why) {
  auto impl = std::make_unique<Impl>();
  impl->timeout = timeout;
  impl->log = log ? std::move(log) : [](std::string_view line) { std::cerr << line << '\n'; };
  Deadline deadline(timeout);
  Error error;
  impl->service.reset(secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION,
                                               deadline.cancellable(), &error.error));
  if (!impl->service) {
    // The only holder of this cancellable is the watchdog, so a cancelled error means the time ran
    // out and is reported as such.
    const bool timedOut = g_error_matches(error.error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    *why = "no Secret Service answers: " +
           (timedOut ? "no answer within " + std::to_string(timeout.count()) + " ms" : error.message());
    return nullptr;
  }
  // Uses the same deadline as opening the session, so both steps together stay within one timeout.
  // The collection itself is dropped; later calls look it up again.
  if (!defaultCollection(impl->service.get(), deadline, why)) return nullptr;
  return std::unique_ptr<SecretServiceCredentialStore>(new SecretServiceCredentialStore(std::move(impl)));
}

CredentialRead SecretServiceCredentialStore::get(std::string_view name) {
  Deadline deadline(impl_->timeout);
  Attributes attributes(name);
  Error error;
  ItemList found;
  // SECRET_SEARCH_ALL returns each match instead of just the first, and with no unlock flag given
  // locked items come back still locked.
  found.items = secret_service_search_sync(
      impl_->service.get(), credentialSchema(), attributes.table,
      static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS), deadline.cancellable(),
      &error.error);
  if (error.error) {
    impl_->problem("cannot look up " + std::string(name) + ": " + error.message());
    return {CredentialRead::Status::Unavailable, {}};
  }
  bool sawLocked = false;
  for (GList* at = found.items; at; at = at->next) {
    auto* item = static_cast<SecretItem*>(at->data);
    // A locked match is remembered, not final: a later unlocked item of the same name can still
    // answer.
    if (secret_item_get_locked(item)) {
      sawLocked = true;
      continue;
    }
    if (SecretValue* value = secret_item_get_secret(item)) {
      gsize length = 0;
      const gchar* bytes = secret_value_get(value, &length);
      // The bytes belong to value, so they are copied before the unref. Passing the length keeps
      // zero bytes inside a secret.
      CredentialRead read{CredentialRead::Status::Found, std::string(bytes, length)};
      secret_value_unref(value);
      return read;
    }
  }
  // Nothing readable: absent only if nothing could be hiding behind a lock.
  std::string why;
  // With sawLocked set the keyring check is skipped and why stays empty, which selects the "its
  // item is locked" text below.
  if (sawLocked || !defaultCollection(impl_->service.get(), deadline, &why)) {
    impl_->problem("cannot read " + std::string(name) + ": " + (why.empty() ? "its item is locked" : why));
    return {CredentialRead::Status::Unavailable, {}};
  }
  return {CredentialRead::Status::Absent, {}};
}

bool SecretServiceCredentialStore::set(std::string_view name, std::string_view secret) {
  Deadline deadline(impl_->timeout);
  std::string why;
  GObjectPtr<SecretCollection> collection = defaultCollection(impl_->service.get(), deadline, &why);
  if (!collection) {
    impl_->problem("cannot store " + std::string(name) + ": " + why);
    return false;
  }
  Attributes attributes(name);
  SecretValue* value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain");
  const std::string label = "Lawh " + std::string(name);
  Error error;
  // REPLACE overwrites an item with the same attributes, so storing a name again updates it
  // instead of adding a duplicate.
  GObjectPtr<SecretItem> item(secret_item_create_sync(collection.get(), credentialSchema(), attributes.table,
                                                      label.c_str(), value, SECRET_ITEM_CREATE_REPLACE,
                                                      deadline.cancellable(), &error.error));
  secret_value_unref(value);
  if (!item) impl_->problem("cannot store " + std::string(name) + ": " + error.message());
  return item != nullptr;
}

bool SecretServiceCredentialStore::erase(std::string_view name) {
  Deadline deadline(impl_->timeout);
  Attributes attributes(name);
  Error error;
  ItemList found;
  found.items = secret_service_search_sync(impl_->service.get(), credentialSchema(), attributes.table,
                                           SECRET_SEARCH_ALL, deadline.cancellable(), &error.error);
  // A search without matches leaves this true: erasing a name that is not stored counts as
  // success.
  bool erased = !error.error;
  // Stops at the first item that is locked or cannot be deleted; items deleted before it stay
  // deleted. Stopping also means error.error is still null at each delete call, as GLib requires.
  // A locked item sets no error, hence the two messages below.
  for (GList* at = found.items; at && erased; at = at->next) {
    auto* item = static_cast<SecretItem*>(at->data);
    erased =
        !secret_item_get_locked(item) && secret_item_delete_sync(item, deadline.cancellable(), &error.error);
  }
  if (!erased)
    impl_->problem("cannot erase " + std::string(name) + ": " +
                   (error.error ? error.message() : "its item is locked"));
  return erased;
}

}  // namespace lawh
