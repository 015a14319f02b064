// The SQLite tables of the account server, created on first open.
#pragma once

namespace lawh::server {

// Marks the file as the account server's database (PRAGMA application_id), "LAWH" in ASCII.
inline constexpr int kApplicationId = 0x4C415748;
inline constexpr int kSchemaVersion = 4;

inline constexpr const char* kSchemaSql = R"sql(
CREATE TABLE IF NOT EXISTS users(
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL CHECK (kind IN ('parent', 'school')),
  email TEXT UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL DEFAULT '',
  social_id TEXT UNIQUE,
  first_name TEXT NOT NULL DEFAULT '',
  last_name TEXT NOT NULL DEFAULT '',
  title TEXT NOT NULL DEFAULT '',
  gender TEXT NOT NULL DEFAULT '',
  active INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tokens(
  hash BLOB PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at TEXT NOT NULL,
  used_at INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS activation_codes(
  user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
  code_hash BLOB NOT NULL,
  created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS reset_codes(
  user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
  code_hash BLOB NOT NULL UNIQUE,
  expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS kids(
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  name TEXT NOT NULL, father_name TEXT NOT NULL, mother_name TEXT NOT NULL, last_name TEXT NOT NULL,
  gender TEXT NOT NULL, age TEXT NOT NULL, level TEXT NOT NULL, class_name TEXT NOT NULL,
  telephone TEXT NOT NULL, mobile TEXT NOT NULL, photo TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS kids_by_user ON kids(user_id, id);
CREATE TABLE IF NOT EXISTS content(
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL CHECK (kind IN ('letter', 'number', 'shape', 'paint')),
  position INTEGER NOT NULL,
  title TEXT NOT NULL, symbol TEXT NOT NULL, note TEXT NOT NULL,
  UNIQUE (kind, position));
CREATE TABLE IF NOT EXISTS progress(
  kid_id INTEGER NOT NULL REFERENCES kids(id) ON DELETE CASCADE,
  content_id INTEGER NOT NULL REFERENCES content(id),
  progress INTEGER NOT NULL,
  updated_at TEXT NOT NULL,
  PRIMARY KEY (kid_id, content_id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS schools(
  id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
  name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS students(
  kid_id INTEGER PRIMARY KEY REFERENCES kids(id) ON DELETE CASCADE,
  school_id INTEGER NOT NULL REFERENCES schools(id) ON DELETE CASCADE,
  class_name TEXT NOT NULL,
  enrolled_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS messages(
  id INTEGER PRIMARY KEY,
  from_user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  to_user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  kid_class_id TEXT NOT NULL,
  content TEXT NOT NULL,
  date TEXT NOT NULL,
  is_read INTEGER NOT NULL DEFAULT 0,
  trash INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS messages_to ON messages(to_user_id);
CREATE INDEX IF NOT EXISTS messages_from ON messages(from_user_id);
CREATE TABLE IF NOT EXISTS notifications(
  id INTEGER PRIMARY KEY,
  school_id INTEGER NOT NULL REFERENCES schools(id) ON DELETE CASCADE,
  to_user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  content TEXT NOT NULL,
  date TEXT NOT NULL,
  is_read INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS notifications_to ON notifications(to_user_id, is_read);
CREATE TABLE IF NOT EXISTS events(
  id INTEGER PRIMARY KEY,
  school_id INTEGER NOT NULL REFERENCES schools(id) ON DELETE CASCADE,
  title TEXT NOT NULL, content TEXT NOT NULL, location TEXT NOT NULL,
  date_from TEXT NOT NULL, date_to TEXT NOT NULL, class_name TEXT NOT NULL,
  time_from TEXT NOT NULL, time_to TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS events_by_school ON events(school_id);
CREATE TABLE IF NOT EXISTS attempt_counts(
  name TEXT PRIMARY KEY,
  hits INTEGER NOT NULL,
  first_ms INTEGER NOT NULL,
  last_ms INTEGER NOT NULL,
  expires_ms INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS attempt_counts_expiry ON attempt_counts(expires_ms);
CREATE TABLE IF NOT EXISTS staff(
  id INTEGER PRIMARY KEY,
  school_id INTEGER NOT NULL REFERENCES schools(id) ON DELETE CASCADE,
  email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL,
  name TEXT NOT NULL,
  created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS staff_sessions(
  hash BLOB PRIMARY KEY,
  staff_id INTEGER NOT NULL REFERENCES staff(id) ON DELETE CASCADE,
  used_at INTEGER NOT NULL) WITHOUT ROWID;
)sql";

// Version 1 kept no time of use: its tokens start their lifetime at the upgrade.
inline constexpr const char* kTokenUseSql =
    "ALTER TABLE tokens ADD COLUMN used_at INTEGER NOT NULL DEFAULT 0;"
    "UPDATE tokens SET used_at = CAST(strftime('%s', 'now') AS INTEGER);";

}  // namespace lawh::server
