#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lawh {

// The app's persistent key-value store: one int (32-bit signed), float (32-bit) or string per text key.
//
// Reads come from an in-memory map that always holds the latest writes; the file only catches up.
// Writes are batched and committed to SQLite (WAL journal, synchronous NORMAL) in one transaction:
//  - on flush(),
//  - from tick(), every kCommitInterval seconds of frame time, when writes are pending,
//  - when the store is destroyed.
// A transaction is all or nothing, so a process killed at any moment leaves the file intact and keeps
// everything committed before the kill. (synchronous NORMAL: a power cut may still drop the last commits.)
//
// A missing key reads as 0, 0.0f or "". So does a key read with another type than it was written with:
// setInt("a", 1) then getString("a") gives "", and hasKey("a") stays true.
//
// A file that cannot be used as it is never stops saving, and nothing of it is thrown away; each case logs
// one line:
//  - not a database, another program's database, or a folder in its place: it is moved aside as
//    "<file>.unreadable-<UTC date>" and a fresh store is created;
//  - damaged (SQLite's integrity check fails, or a page cannot be read): every row that can still be read
//    is copied into a fresh store, and the damaged file is kept as "<file>.damaged-<UTC date>";
//  - cannot be written (read-only folder or disk): what can be read is loaded and writes live in memory;
//  - the folder cannot be created: the store works in memory only.
// A failed commit logs one line and is retried at the next commit point.
//
// Not thread-safe: one owner (the main loop) calls it. Move-only; a moved-from store may only be destroyed
// or assigned to.
class SettingsStore {
 public:
  // Receives one line of text per problem, without a trailing newline. The default writes to std::cerr.
  using Log = std::function<void(std::string_view)>;

  // Seconds of accumulated tick() time after which pending writes are committed.
  static constexpr float kCommitInterval = 1.0f;

  // Opens or creates the SQLite file at `file` (and its folder). Never fails: see the class comment.
  static SettingsStore open(const std::filesystem::path& file, Log log = {});
  // A store that lives in memory only and starts empty, for tests of other components.
  static SettingsStore inMemory();

  SettingsStore(SettingsStore&&) noexcept;
  SettingsStore& operator=(SettingsStore&&) noexcept;
  ~SettingsStore();  // commits pending writes

  std::int32_t getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  std::string getString(std::string_view key) const;

  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Commits pending writes now. Returns false when they could not be written (they stay pending and are
  // retried) or when open() fell back to memory; inMemory() has nothing to write and returns true.
  bool flush();
  // Advances the store's own commit clock by `seconds` of frame time; called once per frame.
  void tick(float seconds);

  // Called after every commit that wrote to the file, from whichever call committed (the web build copies
  // the data folder to the browser's storage there). One observer; a later call replaces it.
  void onCommit(std::function<void()> committed);

  // True when values are written to a file; false for inMemory() and when open() could not write one.
  bool persistent() const;
  // True while some writes are not yet committed to the file.
  bool hasPendingWrites() const;

 private:
  struct Impl;
  explicit SettingsStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace lawh
