/*
 * Copies a SQLite account database into PostgreSQL table by table, driven by one list of tables
 * and columns. The entry point first opens both databases through their storage classes, then
 * makes its own plain connections and does the copying between BEGIN and COMMIT. Inside that
 * transaction it refuses a target with rows, copies each table in list order and finally moves the
 * id sequences on. An exception on the way rolls the target back and reaches the caller.
 */
#include "server/storage/sqlite_to_postgres.h"

#include <sstream>

#include "server/storage/pg_connection.h"
#include "server/storage/pg_storage.h"
#include "server/storage/sqlite_handle.h"
#include "server/storage/sqlite_storage.h"

namespace lawh::server {
namespace {

// Tables whose ids PostgreSQL hands out: after ids were copied, new rows must start past them.
constexpr const char* kIdentityTables[] = {"users", "kids", "messages", "notifications", "events", "staff"};

// Cuts at commas and drops leading spaces, so "id, kind" gives "id" and "kind". An empty list
// gives no names; an item of spaces alone would make substr throw.
std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> names;
  std::stringstream in(list);
  std::string name;
  while (std::getline(in, name, ',')) names.push_back(name.substr(name.find_first_not_of(' ')));
  return names;
}

bool isBytes(const TableColumns& t, const std::string& column) {
  for (const auto& name : split(t.bytes_columns))
    if (name == column) return true;
  return false;
}

// PostgreSQL numbers its parameters from 1: a count of 3 gives "$1, $2, $3".
std::string placeholders(std::size_t count) {
  std::string list;
  for (std::size_t i = 1; i <= count; ++i) list += (i > 1 ? ", $" : "$") + std::to_string(i);
  return list;
}

// The same column list builds the SELECT and the INSERT, so value i of a row always belongs to
// parameter i + 1.
long long copyTable(SqliteDb& from, PgConnection& to, const TableColumns& t) {
  auto columns = split(t.columns);
  // Table and column names come from accountTables(), never from outside; values go as parameters.
  std::string select = std::string("SELECT ") + t.columns + " FROM " + t.table;
  std::string insert = std::string("INSERT INTO ") + t.table + "(" + t.columns + ") VALUES(" +
                       placeholders(columns.size()) + ")";
  Statement rows(from, select.c_str());
  long long count = 0;
  while (rows.step()) {
    std::vector<PgValue> values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      int column = static_cast<int>(i);
      // NULL is tested before the type, so that it arrives as NULL and not as an empty text.
      if (rows.isNull(column))
        values.push_back(PgValue{"", false, true});
      else if (isBytes(t, columns[i]))
        values.push_back(pgBytes(rows.text(column)));
      else
        values.push_back(pgText(rows.text(column)));
    }
    to.exec(insert, values);
    ++count;
  }
  return count;
}

// The content table counts too: a catalogue already seeded is enough to refuse the target.
void refuseFilledTarget(PgConnection& to) {
  for (const auto& t : accountTables())
    if (to.exec(std::string("SELECT count(*) FROM ") + t.table).int64(0, 0) > 0)
      throw StorageError(std::string("the PostgreSQL database already holds rows (table ") + t.table +
                         "); migrate into an empty one");
}

}  // namespace

// A table that refers to another must stand after it, as tokens after users. A name in the third
// field must match one in the second exactly, or its bytes are sent as text.
const std::vector<TableColumns>& accountTables() {
  static const std::vector<TableColumns> tables = {
      {"users",
       "id, kind, email, password_hash, social_id, first_name, last_name, title, gender, active, created_at",
       ""},
      {"tokens", "hash, user_id, created_at, used_at", "hash"},
      {"activation_codes", "user_id, code_hash, created_at", "code_hash"},
      {"reset_codes", "user_id, code_hash, expires_at", "code_hash"},
      {"kids",
       "id, user_id, name, father_name, mother_name, last_name, gender, age, level, class_name, telephone, "
       "mobile, photo, created_at",
       ""},
      {"content", "id, kind, position, title, symbol, note", ""},
      {"progress", "kid_id, content_id, progress, updated_at", ""},
      {"schools", "id, name", ""},
      {"students", "kid_id, school_id, class_name, enrolled_at", ""},
      {"messages", "id, from_user_id, to_user_id, kid_class_id, content, date, is_read, trash", ""},
      {"notifications", "id, school_id, to_user_id, content, date, is_read", ""},
      {"events",
       "id, school_id, title, content, location, date_from, date_to, class_name, time_from, time_to", ""},
      {"staff", "id, school_id, email, password_hash, name, created_at", ""},
      {"staff_sessions", "hash, staff_id, used_at", "hash"},
  };
  return tables;
}

std::vector<TableCopy> copySqliteToPostgres(const std::string& sqlite_path, const std::string& pg_uri) {
  { SqliteStorage check(sqlite_path, /*create=*/false); }  // refuses a file that is not a Lawh database
  { PgStorage schema(pg_uri, 1); }                         // applies the migrations the target lacks
  SqliteDb from(sqlite_path, /*create=*/false);
  PgConnection to(pg_uri);
  std::vector<TableCopy> copied;
  to.execScript("BEGIN");
  try {
    refuseFilledTarget(to);
    for (const auto& t : accountTables()) copied.push_back({t.table, copyTable(from, to, t)});
    // With false as its last argument, setval makes the given number the next id: 42 when the
    // highest copied id is 41, and 1 for an empty table.
    for (const char* table : kIdentityTables)
      to.exec(std::string("SELECT setval(pg_get_serial_sequence('") + table +
              "', 'id'), COALESCE(max(id), 0) + 1, "
              "false) FROM " +
              table);
    to.execScript("COMMIT");
  } catch (...) {
    to.rollback();
    throw;
  }
  return copied;
}

}  // namespace lawh::server
