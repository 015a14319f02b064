#pragma once

// The SQLite file behind the settings store: one table of (key, kind, value) rows.
// Internal to the store (engine/settings_store.cpp); every failure throws SettingsDatabaseError.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace lawh {

using SettingValue = std::variant<std::int32_t, float, std::string>;
using SettingValues = std::map<std::string, SettingValue, std::less<>>;

// What kind of trouble a file is in, so that the store knows whether to repair, set aside or only read it.
enum class SettingsFileProblem {
  NotAStore,  // not SQLite, or another program's database
  Damaged,    // SQLite, ours, but pages are missing or broken
  ReadOnly,   // cannot be written (folder or file without write permission, read-only disk)
  Other,
};

class SettingsDatabaseError : public std::runtime_error {
 public:
  SettingsDatabaseError(SettingsFileProblem problem, const std::string& message)
      : std::runtime_error(message), problem_(problem) {}
  SettingsFileProblem problem() const { return problem_; }

 private:
  SettingsFileProblem problem_;
};

class SettingsDatabase {
 public:
  // Opens or creates `file` for reading and writing, with the store's table. A database that holds other
  // tables but not the store's is refused as NotAStore, and left unchanged.
  static SettingsDatabase openForWriting(const std::filesystem::path& file);
  // Opens an existing `file` that cannot be written, for reading only.
  static SettingsDatabase openForReading(const std::filesystem::path& file);

  SettingsDatabase(SettingsDatabase&&) noexcept;
  SettingsDatabase& operator=(SettingsDatabase&&) noexcept;
  ~SettingsDatabase();

  // True when SQLite's integrity check finds nothing wrong.
  bool intact();
  // Every row that fits its kind; `unfit` counts those that do not. Throws on a read error.
  SettingValues readAll(int& unfit);
  // As many rows as can be read from a damaged `file`, through a connection of its own that only reads:
  // from the first key on until a broken page, then from the last key backwards until one. Never throws.
  static SettingValues readWhatCan(const std::filesystem::path& file);

  void exec(const char* sql);
  void write(std::string_view key, const SettingValue& value);
  void erase(std::string_view key);
  void rollbackIfOpen();

 private:
  struct Connection;
  static SettingValues readRowsOf(const std::filesystem::path& file);
  explicit SettingsDatabase(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
};

}  // namespace lawh
