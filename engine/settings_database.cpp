#include "engine/settings_database.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include <sqlite3.h>

namespace lawh {
namespace {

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

SettingsFileProblem problemOf(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
      return SettingsFileProblem::NotAStore;
    case SQLITE_CORRUPT:
      return SettingsFileProblem::Damaged;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return SettingsFileProblem::ReadOnly;
    default:
      return SettingsFileProblem::Other;
  }
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, sqlite3_column_bytes(statement, column)) : std::string_view();
}

// A row of the table as the store understands it, or nothing when the row does not fit its kind.
std::optional<SettingValue> decodeValue(std::string_view kind, sqlite3_stmt* row, int column) {
  const int type = sqlite3_column_type(row, column);
  if (kind == "int" && type == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(row, column);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return SettingValue(static_cast<std::int32_t>(v));
  }
  if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
    return SettingValue(static_cast<float>(sqlite3_column_double(row, column)));
  }
  if (kind == "float" && type == SQLITE_NULL) return SettingValue(std::numeric_limits<float>::quiet_NaN());
  if (kind == "string" && type == SQLITE_TEXT) return SettingValue(std::string(columnText(row, column)));
  return std::nullopt;
}

// `file` as an SQLite URI path: the characters that would end the path or start an escape are escaped.
std::string uriPath(const std::filesystem::path& file) {
  std::string path;
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char kHex[] = "0123456789ABCDEF";
      path += '%';
      path += kHex[(c >> 4) & 0xf];
      path += kHex[c & 0xf];
    } else {
      path += c;
    }
  }
  return path;
}

// When `file` ends inside a page, copies its whole pages to `copy` and returns true.
bool copyWholePages(const std::filesystem::path& file, const std::filesystem::path& copy) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 100) return false;
  // The page size is the big-endian 16-bit number at offset 16 of the header; 1 stands for 65536.
  std::size_t pageSize = (std::size_t(std::uint8_t(bytes[16])) << 8) | std::uint8_t(bytes[17]);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || bytes.size() % pageSize == 0) return false;
  bytes.resize(bytes.size() - bytes.size() % pageSize);
  std::ofstream out(copy, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out.flush());
}

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

struct SettingsDatabase::Connection {
  // Declared first so that the statements are finalized before the connection closes.
  std::unique_ptr<sqlite3, CloseConnection> db;
  Statement upsert, erase;

  [[noreturn]] void fail(int code) const {
    throw SettingsDatabaseError(problemOf(code), db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code));
  }

  void open(const char* name, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name, &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) fail(rc);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  }

  Statement prepare(const char* sql) const {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    return Statement(raw);
  }

  void exec(const char* sql) const {
    char* message = nullptr;
    const int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
      const std::string text = message ? message : sqlite3_errmsg(db.get());
      sqlite3_free(message);
      throw SettingsDatabaseError(problemOf(rc), text);
    }
  }

  void run(sqlite3_stmt* s) const {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) fail(rc);
  }

  // The column names of table `settings`; empty when there is no such table.
  std::vector<std::string> settingsColumns() const {
    std::vector<std::string> names;
    Statement info = prepare("SELECT name FROM pragma_table_info('settings')");
    int rc;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) names.emplace_back(columnText(info.get(), 0));
    if (rc != SQLITE_DONE) fail(rc);
    return names;
  }

  bool hasOtherTables() const {
    Statement count = prepare("SELECT count(*) FROM sqlite_schema WHERE name <> 'settings'");
    const int rc = sqlite3_step(count.get());
    if (rc != SQLITE_ROW) fail(rc);
    return sqlite3_column_int(count.get(), 0) > 0;
  }

  // Refuses another program's database before anything is written to it.
  void checkBelongsToTheStore() const {
    const std::vector<std::string> columns = settingsColumns();
    const bool ours = columns == std::vector<std::string>{"key", "kind", "value"};
    if ((columns.empty() && hasOtherTables()) || (!columns.empty() && !ours)) {
      throw SettingsDatabaseError(SettingsFileProblem::NotAStore, "another program's database");
    }
  }

  // Reads rows of `sql` (value, key, kind) into `into` until the end, a read error or a key already there.
  // Returns the step's last result.
  int readRows(const char* sql, SettingValues& into, int& unfit, bool stopAtKnownKey) const {
    Statement select = prepare(sql);
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
      std::string_view key = columnText(select.get(), 1);
      if (stopAtKnownKey && into.contains(key)) return SQLITE_DONE;
      if (auto value = decodeValue(columnText(select.get(), 2), select.get(), 0)) {
        into.insert_or_assign(std::string(key), std::move(*value));
      } else {
        ++unfit;
      }
    }
    return rc;
  }
};

SettingsDatabase::SettingsDatabase(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}
SettingsDatabase::SettingsDatabase(SettingsDatabase&&) noexcept = default;
SettingsDatabase& SettingsDatabase::operator=(SettingsDatabase&&) noexcept = default;
SettingsDatabase::~SettingsDatabase() = default;

SettingsDatabase SettingsDatabase::openForWriting(const std::filesystem::path& file) {
  auto c = std::make_unique<Connection>();
  c->open(file.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // SQLite quietly falls back to reading a file it may not write.
  if (sqlite3_db_readonly(c->db.get(), "main") == 1) c->fail(SQLITE_READONLY);
  c->checkBelongsToTheStore();
  c->exec("PRAGMA journal_mode = WAL");
  c->exec("PRAGMA synchronous = NORMAL");
  c->exec(kSchema);
  c->upsert = c->prepare("INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
  c->erase = c->prepare("DELETE FROM settings WHERE key = ?1");
  return SettingsDatabase(std::move(c));
}

SettingsDatabase SettingsDatabase::openForReading(const std::filesystem::path& file) {
  auto c = std::make_unique<Connection>();
  c->open(file.c_str(), SQLITE_OPEN_READONLY);
  try {
    c->checkBelongsToTheStore();
  } catch (const SettingsDatabaseError& e) {
    if (e.problem() != SettingsFileProblem::ReadOnly) throw;
    // A journal-mode file in a folder where its shared-memory file cannot be made: read the file as it
    // stands, since no other process can be writing where nobody may write.
    const std::string uri = "file:" + uriPath(file) + "?immutable=1";
    c->open(uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    c->checkBelongsToTheStore();
  }
  return SettingsDatabase(std::move(c));
}

bool SettingsDatabase::intact() {
  try {
    Statement check = connection_->prepare("PRAGMA integrity_check(1)");
    return sqlite3_step(check.get()) == SQLITE_ROW && columnText(check.get(), 0) == "ok";
  } catch (const SettingsDatabaseError&) {
    return false;
  }
}

SettingValues SettingsDatabase::readAll(int& unfit) {
  SettingValues values;
  const int rc = connection_->readRows("SELECT value, key, kind FROM settings", values, unfit, false);
  if (rc != SQLITE_DONE) connection_->fail(rc);
  return values;
}

SettingValues SettingsDatabase::readWhatCan(const std::filesystem::path& file) {
  // SQLite reads a cut page as if zeros followed: rows of it would come back with made-up values, so the
  // rows are read from a copy that ends on the last whole page.
  const std::filesystem::path wholePages = file.string() + ".recovering";
  const bool cut = copyWholePages(file, wholePages);
  SettingValues values = readRowsOf(cut ? wholePages : file);
  std::error_code ignored;
  if (cut) std::filesystem::remove(wholePages, ignored);
  return values;
}

SettingValues SettingsDatabase::readRowsOf(const std::filesystem::path& file) {
  SettingValues values;
  int unfit = 0;
  try {
    Connection c;
    c.open(file.c_str(), SQLITE_OPEN_READONLY);
    // Lets SQLite read a file shorter than its header says, as far as the file goes.
    c.exec("PRAGMA writable_schema = ON");
    const char* forwards = "SELECT value, key, kind FROM settings ORDER BY key";
    const char* backwards = "SELECT value, key, kind FROM settings ORDER BY key DESC";
    if (c.readRows(forwards, values, unfit, false) != SQLITE_DONE) c.readRows(backwards, values, unfit, true);
  } catch (const SettingsDatabaseError&) {
    // The table itself cannot be found: nothing more can be read.
  }
  return values;
}

void SettingsDatabase::exec(const char* sql) {
  connection_->exec(sql);
}

void SettingsDatabase::write(std::string_view key, const SettingValue& value) {
  sqlite3_stmt* s = connection_->upsert.get();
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
  connection_->run(s);
}

void SettingsDatabase::erase(std::string_view key) {
  bindText(connection_->erase.get(), 1, key);
  connection_->run(connection_->erase.get());
}

void SettingsDatabase::rollbackIfOpen() {
  sqlite3* db = connection_->db.get();
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace lawh
