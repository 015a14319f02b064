#include "engine/settings_store.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <variant>

#include <sqlite3.h>

namespace lawh {
namespace {

using Value = std::variant<std::int32_t, float, std::string>;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    // An IN list here would build a temporary index for every row written: 3x slower flushes.
    " kind TEXT NOT NULL CHECK (kind = 'int' OR kind = 'float' OR kind = 'string'),"
    " value"  // SQLite keeps whatever type it is given; NULL stands for a NaN float
    ") WITHOUT ROWID";

// How long a commit waits for another process holding the file before giving up until the next try.
constexpr int kBusyTimeoutMs = 250;

struct CloseConnection {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

std::string_view columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, sqlite3_column_bytes(statement, column)) : std::string_view();
}

// A row of the table as the store understands it, or nothing when the row does not fit its kind.
std::optional<Value> decodeValue(std::string_view kind, sqlite3_stmt* row, int column) {
  const int type = sqlite3_column_type(row, column);
  if (kind == "int" && type == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(row, column);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return Value(static_cast<std::int32_t>(v));
  }
  if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
    return Value(static_cast<float>(sqlite3_column_double(row, column)));
  }
  if (kind == "float" && type == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
  if (kind == "string" && type == SQLITE_TEXT) return Value(std::string(columnText(row, column)));
  return std::nullopt;
}

// One open SQLite file with the store's table and its two prepared writes. Throws on every failure.
class Database {
 public:
  explicit Database(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) fail(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    exec("PRAGMA journal_mode = WAL");
    exec("PRAGMA synchronous = NORMAL");
    exec(kSchema);
    upsert_ = prepare("INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
    erase_ = prepare("DELETE FROM settings WHERE key = ?1");
  }

  // Calls `visit(key, kind, row)` for every row; the row's value is column 0.
  template <typename Visit>
  void forEachRow(Visit visit) {
    Statement select = prepare("SELECT value, key, kind FROM settings");
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
      visit(columnText(select.get(), 1), columnText(select.get(), 2), select.get());
    }
    if (rc != SQLITE_DONE) fail(sqlite3_errmsg(db_.get()));
  }

  void exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string text = message ? message : sqlite3_errmsg(db_.get());
      sqlite3_free(message);
      fail(text);
    }
  }

  void write(std::string_view key, const Value& value) {
    sqlite3_stmt* s = upsert_.get();
    bindText(s, 1, key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      bindText(s, 2, "int");
      sqlite3_bind_int64(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      bindText(s, 2, "float");
      sqlite3_bind_double(s, 3, *f);  // float -> double -> float is exact
    } else {
      bindText(s, 2, "string");
      bindText(s, 3, std::get<std::string>(value));
    }
    run(s);
  }

  void erase(std::string_view key) {
    bindText(erase_.get(), 1, key);
    run(erase_.get());
  }

  void rollbackIfOpen() {
    if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }

 private:
  [[noreturn]] static void fail(const std::string& message) { throw std::runtime_error(message); }

  Statement prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db_.get()));
    return Statement(raw);
  }

  static void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }

  void run(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) fail(sqlite3_errmsg(db_.get()));
  }

  // Declared first so that the statements are finalized before the connection closes.
  std::unique_ptr<sqlite3, CloseConnection> db_;
  Statement upsert_;
  Statement erase_;
};

void writeToStandardError(std::string_view line) {
  std::cerr << line << '\n';
}

}  // namespace

struct SettingsStore::Impl {
  std::map<std::string, Value, std::less<>> values;
  // Writes not yet in the file: a value to store, or nothing for a deleted key.
  std::map<std::string, std::optional<Value>, std::less<>> pending;
  bool clearPending = false;  // deleteAll() not yet in the file; applied before `pending`
  float secondsSinceCommit = 0.0f;
  bool commitFailing = false;  // a failure is logged once, not at every retry
  bool openFailed = false;     // open() was asked for a file and could not have it
  Log log = writeToStandardError;
  std::optional<Database> database;

  ~Impl() { commit(); }

  template <typename T>
  T get(std::string_view key, T fallback) const {
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
  }

  void set(std::string_view key, Value value) {
    if (database) pending.insert_or_assign(std::string(key), value);
    values.insert_or_assign(std::string(key), std::move(value));
  }

  void load() {
    int unreadable = 0;
    database->forEachRow([&](std::string_view key, std::string_view kind, sqlite3_stmt* row) {
      if (auto value = decodeValue(kind, row, 0)) {
        values.emplace(std::string(key), std::move(*value));
      } else {
        ++unreadable;
      }
    });
    if (unreadable > 0) {
      log("settings store: ignored " + std::to_string(unreadable) + " stored value(s) of an unknown form");
    }
  }

  bool hasPending() const { return database && (clearPending || !pending.empty()); }

  bool commit() {
    if (!hasPending()) return true;
    try {
      database->exec("BEGIN IMMEDIATE");
      if (clearPending) database->exec("DELETE FROM settings");
      for (const auto& [key, value] : pending) {
        if (value) {
          database->write(key, *value);
        } else {
          database->erase(key);
        }
      }
      database->exec("COMMIT");
    } catch (const std::exception& e) {
      database->rollbackIfOpen();
      if (!commitFailing) log(std::string("settings store: cannot save settings: ") + e.what());
      commitFailing = true;
      return false;
    }
    pending.clear();
    clearPending = false;
    commitFailing = false;
    return true;
  }
};

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;
SettingsStore::~SettingsStore() = default;

SettingsStore SettingsStore::inMemory() {
  return SettingsStore(std::make_unique<Impl>());
}

SettingsStore SettingsStore::open(const std::filesystem::path& file, Log log) {
  auto impl = std::make_unique<Impl>();
  if (log) impl->log = std::move(log);
  try {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) throw std::runtime_error(error.message());
    impl->database.emplace(file);
    impl->load();
  } catch (const std::exception& e) {
    impl->database.reset();
    impl->values.clear();
    impl->openFailed = true;
    impl->log("settings store: cannot open " + file.string() + ": " + e.what() +
              "; settings are kept in memory only");
  }
  return SettingsStore(std::move(impl));
}

std::int32_t SettingsStore::getInt(std::string_view key) const {
  return impl_->get<std::int32_t>(key, 0);
}
float SettingsStore::getFloat(std::string_view key) const {
  return impl_->get<float>(key, 0.0f);
}
std::string SettingsStore::getString(std::string_view key) const {
  return impl_->get<std::string>(key, std::string());
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) {
  impl_->set(key, value);
}
void SettingsStore::setFloat(std::string_view key, float value) {
  impl_->set(key, value);
}
void SettingsStore::setString(std::string_view key, std::string_view value) {
  impl_->set(key, std::string(value));
}

bool SettingsStore::hasKey(std::string_view key) const {
  return impl_->values.contains(key);
}

void SettingsStore::deleteKey(std::string_view key) {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return;
  if (impl_->database) impl_->pending.insert_or_assign(it->first, std::nullopt);
  impl_->values.erase(it);
}

void SettingsStore::deleteAll() {
  impl_->values.clear();
  if (!impl_->database) return;
  impl_->pending.clear();
  impl_->clearPending = true;
}

bool SettingsStore::flush() {
  const bool saved = impl_->commit() && !impl_->openFailed;
  if (saved) impl_->secondsSinceCommit = 0.0f;
  return saved;
}

void SettingsStore::tick(float seconds) {
  if (!(seconds > 0.0f)) return;  // also skips NaN
  impl_->secondsSinceCommit += seconds;
  if (impl_->secondsSinceCommit < kCommitInterval) return;
  impl_->secondsSinceCommit = 0.0f;
  impl_->commit();
}

bool SettingsStore::persistent() const {
  return impl_->database.has_value();
}
bool SettingsStore::hasPendingWrites() const {
  return impl_->hasPending();
}

}  // namespace lawh
