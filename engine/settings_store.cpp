#include "engine/settings_store.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/settings_database.h"

namespace lawh {
namespace {

namespace fs = std::filesystem;
using Value = SettingValue;

void writeToStandardError(std::string_view line) {
  std::cerr << line << '\n';
}

// "2026-12-24T05-59-12": the time a broken file was set aside, in UTC, usable in a file name.
std::string fileDate() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%S", &utc);
  return text;
}

// Moves `file` and SQLite's journal files beside it out of the way, under `file` + "." + `why` + the date,
// so that nothing of it is lost and a fresh store can take its place. Returns the new name, or nothing
// when the file could not be moved.
std::optional<fs::path> setAside(const fs::path& file, std::string_view why) {
  const std::string stem = file.string() + "." + std::string(why) + "-" + fileDate();
  fs::path aside = stem;
  std::error_code error;
  for (int n = 2; fs::exists(fs::symlink_status(aside, error)); ++n) aside = stem + "-" + std::to_string(n);
  fs::rename(file, aside, error);
  if (error) return std::nullopt;
  // A journal left beside a fresh file would be replayed into it.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path journal = file.string() + suffix;
    if (fs::exists(fs::symlink_status(journal, error))) fs::rename(journal, aside.string() + suffix, error);
  }
  return aside;
}

}  // namespace

struct SettingsStore::Impl {
  SettingValues values;
  // Writes not yet in the file: a value to store, or nothing for a deleted key.
  std::map<std::string, std::optional<Value>, std::less<>> pending;
  bool clearPending = false;  // deleteAll() not yet in the file; applied before `pending`
  float secondsSinceCommit = 0.0f;
  bool commitFailing = false;  // a failure is logged once, not at every retry
  bool openFailed = false;     // open() was asked for a file and could not write it
  int unfitRows = 0;           // stored rows that did not fit their kind
  Log log = writeToStandardError;
  std::function<void()> committed;
  std::optional<SettingsDatabase> database;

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

  // Opens `file`, setting aside or repairing it first when it cannot be used as it is.
  void openFile(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) return replace(file, "not a file", "unreadable");
    try {
      database.emplace(SettingsDatabase::openForWriting(file));
    } catch (const SettingsDatabaseError& e) {
      return openFailedWith(file, e);
    }
    if (!database->intact()) return recover(file);
    load(file);
  }

  void openFailedWith(const fs::path& file, const SettingsDatabaseError& e) {
    switch (e.problem()) {
      case SettingsFileProblem::NotAStore:
        return replace(file, e.what(), "unreadable");
      case SettingsFileProblem::Damaged:
        return recover(file);
      case SettingsFileProblem::ReadOnly:
        return readOnly(file, e.what());
      case SettingsFileProblem::Other:
        return inMemoryOnly(file, e.what());
    }
  }

  // A file that is not a store is kept under another name, and a fresh store takes its place.
  void replace(const fs::path& file, const std::string& why, std::string_view tag) {
    const std::optional<fs::path> aside = setAside(file, tag);
    if (!aside) return readOnly(file, why + ", and it cannot be moved aside");
    try {
      database.emplace(SettingsDatabase::openForWriting(file));
    } catch (const SettingsDatabaseError& e) {
      return inMemoryOnly(file, e.what());
    }
    log("settings store: " + file.string() + " could not be used (" + why + "); it is kept as " +
        aside->string() + " and a fresh store is used");
  }

  // Copies whatever can still be read into a fresh file; the damaged one is kept beside it.
  void recover(const fs::path& file) {
    database.reset();
    SettingValues saved = SettingsDatabase::readWhatCan(file);
    const std::optional<fs::path> aside = setAside(file, "damaged");
    try {
      if (!aside) throw SettingsDatabaseError(SettingsFileProblem::ReadOnly, "it cannot be moved aside");
      database.emplace(SettingsDatabase::openForWriting(file));
    } catch (const SettingsDatabaseError& e) {
      values = std::move(saved);
      return readOnly(file, std::string("damaged, and ") + e.what());
    }
    for (const auto& [key, value] : saved) pending.emplace(key, value);
    values = std::move(saved);
    commit();
    log("settings store: " + file.string() + " was damaged; " + std::to_string(values.size()) +
        " value(s) recovered into a fresh store, the damaged file is kept as " + aside->string());
  }

  // Loads what can be read; writes are kept for this run only.
  void readOnly(const fs::path& file, const std::string& why) {
    try {
      if (values.empty()) values = SettingsDatabase::openForReading(file).readAll(unfitRows);
    } catch (const SettingsDatabaseError&) {
      // Nothing to load: the run starts from defaults.
    }
    openFailed = true;
    log("settings store: " + file.string() + " cannot be written (" + why + "); " +
        std::to_string(values.size()) + " value(s) loaded, progress cannot be saved");
  }

  void inMemoryOnly(const fs::path& file, const std::string& why) {
    database.reset();
    values.clear();
    openFailed = true;
    log("settings store: cannot open " + file.string() + ": " + why +
        "; settings are kept in memory only, progress cannot be saved");
  }

  void load(const fs::path& file) {
    try {
      values = database->readAll(unfitRows);
    } catch (const SettingsDatabaseError& e) {
      return e.problem() == SettingsFileProblem::Damaged ? recover(file) : inMemoryOnly(file, e.what());
    }
    if (unfitRows > 0) {
      log("settings store: ignored " + std::to_string(unfitRows) + " stored value(s) of an unknown form");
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
    if (committed) committed();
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
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    impl->inMemoryOnly(file, error.message());
  } else {
    impl->openFile(file);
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

void SettingsStore::onCommit(std::function<void()> committed) {
  impl_->committed = std::move(committed);
}

bool SettingsStore::persistent() const {
  return impl_->database.has_value();
}
bool SettingsStore::hasPendingWrites() const {
  return impl_->hasPending();
}

}  // namespace lawh
