/*
 * Keeps accounts, kids, learning content, schools, messages, events, attempt counts and staff in
 * one SQLite file over one connection. Opening checks that the file belongs here and brings its
 * tables up to date before other calls can run. The methods then lock mutex_, take a prepared
 * statement from query(), bind, step and copy the rows out as values; helpers such as accountWhere
 * and insertKid rely on the caller's lock. Steps that must hold together run in a Transaction,
 * which rolls back on an early return or exception. The mutex orders threads, while BEGIN
 * IMMEDIATE and the busy timeout order other processes.
 */
#include "server/storage/sqlite_storage.h"

#include <sqlite3.h>

#include "server/storage/sqlite_schema.h"

namespace lawh::server {
namespace {

// readAccount reads these by position, so a column added or moved here must change there too.
// COALESCE turns the NULL kept for a missing e-mail or social id into an empty string.
constexpr const char* kAccountColumns =
    "id, COALESCE(email, ''), password_hash, COALESCE(social_id, ''), first_name, last_name, title, gender, "
    "active";

Account readAccount(Statement& s) {
  Account a;
  a.id = s.int64(0);
  a.email = s.text(1);
  a.password_hash = s.text(2);
  a.social_id = s.text(3);
  a.first_name = s.text(4);
  a.last_name = s.text(5);
  a.title = s.text(6);
  a.gender = s.text(7);
  a.active = s.int64(8) != 0;
  return a;
}

// A student's enrolment with its school's name; readEnrolment reads these columns.
constexpr const char* kEnrolmentQuery =
    "SELECT st.kid_id, st.school_id, s.name, st.class_name FROM students st "
    "JOIN schools s ON s.id = st.school_id ";

Enrolment readEnrolment(Statement& s) {
  return Enrolment{s.int64(0), s.int64(1), s.text(2), s.text(3)};
}

// Recognises a uniqueness failure by SQLite's message, such as "UNIQUE constraint failed:
// users.email", which Statement::step puts into the exception. Foreign key and CHECK failures do
// not match, so createAccount passes them on.
bool isConstraintError(const StorageError& e) {
  return std::string(e.what()).find("UNIQUE") != std::string::npos;
}

int pragmaInt(SqliteDb& db, const char* sql) {
  Statement s(db, sql);
  return s.step() ? static_cast<int>(s.int64(0)) : 0;
}

// The checks that can refuse a file come before the first statement that changes it, so another
// program's database is left alone. A new file has no tables, so it skips the identity check but
// needs create; a file with tables must carry the matching application_id.
void openSchema(SqliteDb& db, bool create) {
  // Set first, so that later statements such as BEGIN IMMEDIATE wait up to five seconds for
  // another process's lock instead of failing at once.
  db.exec("PRAGMA busy_timeout = 5000");
  int application_id = pragmaInt(db, "PRAGMA application_id");  // fails here when not a database
  int tables = pragmaInt(db, "SELECT count(*) FROM sqlite_master");
  if (tables > 0 && application_id != kApplicationId)
    throw StorageError("not a Lawh account database (unexpected tables)");
  if (tables == 0 && !create) throw StorageError("empty database; start the server once to create it");
  if (pragmaInt(db, "PRAGMA user_version") > kSchemaVersion)
    throw StorageError("database was written by a newer lawh-server");
  // WAL lets other processes read while one writes. The mode stays in the file; synchronous and
  // foreign_keys belong to the connection and are set at each open.
  db.exec("PRAGMA journal_mode = WAL");
  db.exec("PRAGMA synchronous = NORMAL");
  db.exec("PRAGMA foreign_keys = ON");
  // Tables, upgrade and both stamps commit together, so a failure half-way leaves them as they
  // were and the next open can try again.
  db.exec("BEGIN IMMEDIATE");
  try {
    db.exec(kSchemaSql);
    // Comes after kSchemaSql, so a tokens table just created already has used_at and the ALTER,
    // which would fail on an existing column, is skipped.
    if (pragmaInt(db, "SELECT count(*) FROM pragma_table_info('tokens') WHERE name = 'used_at'") == 0)
      db.exec(kTokenUseSql);
    db.exec("PRAGMA application_id = 1279350600");  // kApplicationId
    db.exec("PRAGMA user_version = 4");             // kSchemaVersion
    db.exec("COMMIT");
  } catch (...) {
    // Called directly because exec() would throw on failure and replace the error being handled.
    sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace

static_assert(kApplicationId == 1279350600 && kSchemaVersion == 4, "keep the PRAGMA literals in step");

SqliteStorage::SqliteStorage(const std::string& path, bool create) : db_(path, create) {
  openSchema(db_, create);
}

// Prepares a statement on first use of sql and keeps it in statements_ for later calls. When
// preparing throws, the slot stays empty and the next call tries again. It takes no lock, so the
// caller must hold mutex_, and two live Query objects from one slot would share a single
// statement.
SqliteStorage::Query SqliteStorage::query(const char* sql) {
  auto& slot = statements_[sql];
  if (!slot) slot = std::make_unique<Statement>(db_, sql);
  return Query(*slot);
}

// Key picks the bind overload: an Id goes in as an integer, a string as text. The SQL must select
// kAccountColumns and take one parameter.
template <class Key>
std::optional<Account> SqliteStorage::accountWhere(const char* sql, const Key& key) {
  auto q = query(sql);
  q->bind(1, key);
  if (!q->step()) return std::nullopt;
  return readAccount(q.statement());
}

// createAccount and addKid call this inside their transaction and under their lock, so a failure
// here also undoes what they wrote before.
void SqliteStorage::insertKid(Id account_id, const KidData& k, const std::string& now) {
  auto q = query(
      "INSERT INTO kids(user_id, name, father_name, mother_name, last_name, gender, age, level, class_name, "
      "telephone, mobile, created_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  q->bind(1, account_id).bind(2, k.name).bind(3, k.father_name).bind(4, k.mother_name).bind(5, k.last_name);
  q->bind(6, k.gender).bind(7, k.age).bind(8, k.level).bind(9, k.class_name).bind(10, k.telephone);
  q->bind(11, k.mobile).bind(12, now).run();
}

// Adds the account and its first kid together. A taken e-mail or social id returns before
// commit(), so tx rolls back; the same happens when insertKid throws, so no account is left
// without its kid. account_id may be null and is set only on success.
CreateAccountResult SqliteStorage::createAccount(const Account& a, const KidData& first_kid,
                                                 const std::string& now, Id* account_id) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  {
    // An empty e-mail or social id goes in as NULL, which UNIQUE lets repeat.
    auto q = query(
        "INSERT INTO users(kind, email, password_hash, social_id, first_name, last_name, title, gender, "
        "active, created_at) VALUES('parent', NULLIF(?, ''), ?, NULLIF(?, ''), ?, ?, ?, ?, ?, ?)");
    q->bind(1, a.email).bind(2, a.password_hash).bind(3, a.social_id).bind(4, a.first_name);
    q->bind(5, a.last_name).bind(6, a.title).bind(7, a.gender).bind(8, std::int64_t{a.active}).bind(9, now);
    try {
      q->run();
    } catch (const StorageError& e) {
      if (!isConstraintError(e)) throw;
      // SQLite names the failing column in the message: users.social_id gives social_id_taken, and
      // otherwise the e-mail is taken to be the cause.
      return std::string(e.what()).find("social_id") != std::string::npos
                 ? CreateAccountResult::social_id_taken
                 : CreateAccountResult::email_taken;
    }
  }
  // Read before insertKid, whose own insert would replace the value with the kid's id.
  Id id = db_.lastInsertId();
  insertKid(id, first_kid, now);
  tx.commit();
  if (account_id) *account_id = id;
  return CreateAccountResult::created;
}

// The column's NOCASE collation governs the comparison, so ASCII upper and lower case match. The
// filter on kind keeps school rows out.
std::optional<Account> SqliteStorage::accountByEmail(const std::string& email) {
  std::lock_guard lock(mutex_);
  static const std::string sql =
      std::string("SELECT ") + kAccountColumns + " FROM users WHERE kind = 'parent' AND email = ?";
  return accountWhere(sql.c_str(), email);
}

std::optional<Account> SqliteStorage::accountBySocialId(const std::string& social_id) {
  std::lock_guard lock(mutex_);
  static const std::string sql =
      std::string("SELECT ") + kAccountColumns + " FROM users WHERE kind = 'parent' AND social_id = ?";
  return accountWhere(sql.c_str(), social_id);
}

std::optional<Account> SqliteStorage::account(Id account_id) {
  std::lock_guard lock(mutex_);
  static const std::string sql =
      std::string("SELECT ") + kAccountColumns + " FROM users WHERE kind = 'parent' AND id = ?";
  return accountWhere(sql.c_str(), account_id);
}

void SqliteStorage::addToken(const SecretHash& token_hash, Id account_id, const std::string& now,
                             std::int64_t now_seconds) {
  std::lock_guard lock(mutex_);
  auto q = query("INSERT INTO tokens(hash, user_id, created_at, used_at) VALUES(?, ?, ?, ?)");
  q->bindBlob(1, token_hash).bind(2, account_id).bind(3, now).bind(4, now_seconds).run();
}

// One write transaction from the start: a read left open before the write would, with another
// process writing the same file, fail at once ("database is locked") instead of waiting its turn.
std::optional<Id> SqliteStorage::useToken(const SecretHash& token_hash, std::int64_t now_seconds,
                                          std::int64_t lifetime_seconds) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  // Expiry slides with use. With now 1000 and a lifetime of 600, a token last used at 400 or
  // earlier is deleted, while one used at 401 stays and gets used_at 1000.
  auto expire = query("DELETE FROM tokens WHERE hash = ? AND used_at <= ?");
  expire->bindBlob(1, token_hash).bind(2, now_seconds - lifetime_seconds).run();
  std::optional<Id> account_id;
  {
    auto find = query("SELECT user_id FROM tokens WHERE hash = ?");
    find->bindBlob(1, token_hash);
    if (find->step()) account_id = find->int64(0);
  }
  if (account_id)
    query("UPDATE tokens SET used_at = ? WHERE hash = ?")->bind(1, now_seconds).bindBlob(2, token_hash).run();
  // Commits even when nothing was found, which keeps the deletion of an expired token.
  tx.commit();
  return account_id;
}

void SqliteStorage::revokeToken(const SecretHash& token_hash) {
  std::lock_guard lock(mutex_);
  query("DELETE FROM tokens WHERE hash = ?")->bindBlob(1, token_hash).run();
}

// A plain look-up: unlike useToken, it neither checks the token's age nor renews it.
std::optional<Id> SqliteStorage::accountForToken(const SecretHash& token_hash) {
  std::lock_guard lock(mutex_);
  auto q = query("SELECT user_id FROM tokens WHERE hash = ?");
  q->bindBlob(1, token_hash);
  if (!q->step()) return std::nullopt;
  return q->int64(0);
}

// user_id is the key, so a new code replaces the old one and an account has at most one.
void SqliteStorage::setActivationCode(Id account_id, const SecretHash& code_hash, const std::string& now) {
  std::lock_guard lock(mutex_);
  auto q = query(
      "INSERT INTO activation_codes(user_id, code_hash, created_at) VALUES(?, ?, ?) "
      "ON CONFLICT(user_id) DO UPDATE SET code_hash = excluded.code_hash, created_at = excluded.created_at");
  q->bind(1, account_id).bindBlob(2, code_hash).bind(3, now).run();
}

std::optional<SecretHash> SqliteStorage::activationCode(Id account_id) {
  std::lock_guard lock(mutex_);
  auto q = query("SELECT code_hash FROM activation_codes WHERE user_id = ?");
  q->bind(1, account_id);
  if (!q->step()) return std::nullopt;
  return q->text(0);
}

// One transaction, so the account cannot become active and keep its code, or lose the code without
// becoming active. An unknown id changes nothing and raises no error.
void SqliteStorage::activate(Id account_id) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  query("UPDATE users SET active = 1 WHERE id = ?")->bind(1, account_id).run();
  query("DELETE FROM activation_codes WHERE user_id = ?")->bind(1, account_id).run();
  tx.commit();
}

// A second request overwrites the first code and its expiry. The same hash under another account
// breaks the UNIQUE on code_hash and throws.
void SqliteStorage::setResetCode(Id account_id, const SecretHash& code_hash, long long expires_at) {
  std::lock_guard lock(mutex_);
  auto q = query(
      "INSERT INTO reset_codes(user_id, code_hash, expires_at) VALUES(?, ?, ?) "
      "ON CONFLICT(user_id) DO UPDATE SET code_hash = excluded.code_hash, expires_at = excluded.expires_at");
  q->bind(1, account_id).bindBlob(2, code_hash).bind(3, expires_at).run();
}

// Spends a reset code. An unknown code returns false with nothing changed. A known one is deleted
// whether or not it has expired, so it works at most once; the password and sign-ins change only
// while now is below expires_at. With expires_at 1000, a call at 999 succeeds and one at 1000
// returns false.
bool SqliteStorage::resetPassword(const SecretHash& code_hash, const std::string& new_password_hash,
                                  long long now) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  Id account_id = 0;
  long long expires_at = 0;
  {
    auto q = query("SELECT user_id, expires_at FROM reset_codes WHERE code_hash = ?");
    q->bindBlob(1, code_hash);
    if (!q->step()) return false;
    account_id = q->int64(0);
    expires_at = q->int64(1);
  }
  query("DELETE FROM reset_codes WHERE user_id = ?")->bind(1, account_id).run();
  if (now < expires_at) {
    query("UPDATE users SET password_hash = ? WHERE id = ?")
        ->bind(1, new_password_hash)
        .bind(2, account_id)
        .run();
    // A new password ends every earlier sign-in.
    query("DELETE FROM tokens WHERE user_id = ?")->bind(1, account_id).run();
  }
  tx.commit();
  return now < expires_at;
}

std::vector<Kid> SqliteStorage::kids(Id account_id) {
  std::lock_guard lock(mutex_);
  auto q = query(
      "SELECT id, name, father_name, mother_name, last_name, gender, age, level, class_name, telephone, "
      "mobile "
      "FROM kids WHERE user_id = ? ORDER BY id");
  q->bind(1, account_id);
  std::vector<Kid> list;
  while (q->step()) {
    Kid k;
    k.id = q->int64(0);
    k.account_id = account_id;
    // Filled by position, so the SELECT order must match the field order of KidData.
    k.data = {q->text(1), q->text(2), q->text(3), q->text(4), q->text(5),
              q->text(6), q->text(7), q->text(8), q->text(9), q->text(10)};
    list.push_back(std::move(k));
  }
  return list;
}

// Counts and inserts under one write transaction, so two processes cannot both see a free place
// and exceed max_kids. With max_kids 5, a count of 4 allows the insert and 5 returns
// limit_reached. kid_id may be null and is set only on success.
AddKidResult SqliteStorage::addKid(Id account_id, const KidData& kid, std::size_t max_kids,
                                   const std::string& now, Id* kid_id) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  std::int64_t count = 0;
  {
    auto q = query("SELECT count(*) FROM kids WHERE user_id = ?");
    q->bind(1, account_id);
    if (q->step()) count = q->int64(0);
  }
  if (count >= static_cast<std::int64_t>(max_kids)) return AddKidResult::limit_reached;
  insertKid(account_id, kid, now);
  Id id = db_.lastInsertId();
  tx.commit();
  if (kid_id) *kid_id = id;
  return AddKidResult::added;
}

std::optional<Id> SqliteStorage::kidAccount(Id kid_id) {
  std::lock_guard lock(mutex_);
  auto q = query("SELECT user_id FROM kids WHERE id = ?");
  q->bind(1, kid_id);
  if (!q->step()) return std::nullopt;
  return q->int64(0);
}

// Fills an empty content table in one go. When any row exists the list is ignored, so a changed
// list does not reach a database already seeded. A failed insert rolls back the whole list, and
// the next call starts over.
void SqliteStorage::seedContent(const std::vector<ContentItem>& items) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  {
    auto q = query("SELECT count(*) FROM content");
    if (q->step() && q->int64(0) > 0) return;
  }
  for (const auto& item : items) {
    auto q = query("INSERT INTO content(id, kind, position, title, symbol, note) VALUES(?, ?, ?, ?, ?, ?)");
    q->bind(1, item.id)
        .bind(2, std::string_view(contentKindName(item.kind)))
        .bind(3, std::int64_t{item.position});
    q->bind(4, item.title).bind(5, item.symbol).bind(6, item.note).run();
  }
  tx.commit();
}

namespace {
ContentItem readContent(Statement& s) {
  ContentItem c;
  c.id = s.int64(0);
  // The CHECK on content.kind limits the stored names; a name that is not recognised would read as
  // letter.
  c.kind = contentKindFromName(s.text(1)).value_or(ContentKind::letter);
  c.position = static_cast<int>(s.int64(2));
  c.title = s.text(3);
  c.symbol = s.text(4);
  c.note = s.text(5);
  return c;
}
}  // namespace

std::vector<ContentItem> SqliteStorage::content(ContentKind kind) {
  std::lock_guard lock(mutex_);
  auto q =
      query("SELECT id, kind, position, title, symbol, note FROM content WHERE kind = ? ORDER BY position");
  q->bind(1, std::string_view(contentKindName(kind)));
  std::vector<ContentItem> list;
  while (q->step()) list.push_back(readContent(q.statement()));
  return list;
}

std::optional<ContentItem> SqliteStorage::contentItem(Id content_id) {
  std::lock_guard lock(mutex_);
  auto q = query("SELECT id, kind, position, title, symbol, note FROM content WHERE id = ?");
  q->bind(1, content_id);
  if (!q->step()) return std::nullopt;
  return readContent(q.statement());
}

// Keeps the highest value. With 60 stored, 80 replaces it, while 40 or another 60 fails the WHERE
// and leaves both the value and updated_at alone. An unknown kid or content id throws through the
// foreign keys.
void SqliteStorage::setProgress(Id kid_id, Id content_id, int progress, const std::string& now) {
  std::lock_guard lock(mutex_);
  auto q = query(
      "INSERT INTO progress(kid_id, content_id, progress, updated_at) VALUES(?, ?, ?, ?) "
      "ON CONFLICT(kid_id, content_id) DO UPDATE SET progress = excluded.progress, "
      "updated_at = excluded.updated_at WHERE excluded.progress > progress.progress");
  q->bind(1, kid_id).bind(2, content_id).bind(3, std::int64_t{progress}).bind(4, now).run();
}

std::vector<ProgressEntry> SqliteStorage::progress(Id kid_id) {
  std::lock_guard lock(mutex_);
  auto q = query("SELECT content_id, progress FROM progress WHERE kid_id = ?");
  q->bind(1, kid_id);
  std::vector<ProgressEntry> list;
  while (q->step()) list.push_back({q->int64(0), static_cast<int>(q->int64(1))});
  return list;
}

// count(*) yields a row even for an empty table, so true means that the table could be read.
// Errors from preparing as well as stepping become false.
bool SqliteStorage::healthy() {
  std::lock_guard lock(mutex_);
  try {
    return query("SELECT count(*) FROM content")->step();
  } catch (const StorageError&) {
    return false;
  }
}

// Copies the write-ahead log into the database file and, when no other connection is in the way,
// cuts the log to zero length.
void SqliteStorage::checkpoint() {
  std::lock_guard lock(mutex_);
  db_.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// A school is a users row plus a schools row with the same id, written in one transaction. The
// users row gets no e-mail, and its kind keeps it out of the account look-ups.
Id SqliteStorage::createSchool(const std::string& name, const std::string& now) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  query("INSERT INTO users(kind, first_name, active, created_at) VALUES('school', ?, 1, ?)")
      ->bind(1, name)
      .bind(2, now)
      .run();
  Id id = db_.lastInsertId();
  query("INSERT INTO schools(id, name) VALUES(?, ?)")->bind(1, id).bind(2, name).run();
  tx.commit();
  return id;
}

std::optional<std::string> SqliteStorage::schoolName(Id school_id) {
  std::lock_guard lock(mutex_);
  auto q = query("SELECT name FROM schools WHERE id = ?");
  q->bind(1, school_id);
  if (!q->step()) return std::nullopt;
  return q->text(0);
}

// kid_id is the key, so enrolling again moves the kid to the new school and class and replaces
// enrolled_at.
void SqliteStorage::enrol(Id kid_id, Id school_id, const std::string& class_name, const std::string& now) {
  std::lock_guard lock(mutex_);
  auto q = query(
      "INSERT INTO students(kid_id, school_id, class_name, enrolled_at) VALUES(?, ?, ?, ?) "
      "ON CONFLICT(kid_id) DO UPDATE SET school_id = excluded.school_id, class_name = excluded.class_name, "
      "enrolled_at = excluded.enrolled_at");
  q->bind(1, kid_id).bind(2, school_id).bind(3, class_name).bind(4, now).run();
}

std::optional<Enrolment> SqliteStorage::enrolment(Id kid_id) {
  std::lock_guard lock(mutex_);
  static const std::string sql = std::string(kEnrolmentQuery) + "WHERE st.kid_id = ?";
  auto q = query(sql.c_str());
  q->bind(1, kid_id);
  if (!q->step()) return std::nullopt;
  return readEnrolment(q.statement());
}

std::vector<Enrolment> SqliteStorage::enrolments(Id account_id) {
  std::lock_guard lock(mutex_);
  static const std::string sql = std::string(kEnrolmentQuery) +
                                 "JOIN kids k ON k.id = st.kid_id WHERE k.user_id = ? "
                                 "ORDER BY st.enrolled_at, st.kid_id";
  auto q = query(sql.c_str());
  q->bind(1, account_id);
  std::vector<Enrolment> list;
  while (q->step()) list.push_back(readEnrolment(q.statement()));
  return list;
}

Id SqliteStorage::addMessage(const Message& m) {
  std::lock_guard lock(mutex_);
  auto q = query(
      "INSERT INTO messages(from_user_id, to_user_id, kid_class_id, content, date, is_read, trash) "
      "VALUES(?, ?, ?, ?, ?, ?, ?)");
  q->bind(1, m.from_user_id).bind(2, m.to_user_id).bind(3, m.kid_class_id).bind(4, m.content).bind(5, m.date);
  q->bind(6, std::int64_t{m.read}).bind(7, std::int64_t{m.trash}).run();
  return db_.lastInsertId();
}

// Both directions, newest id first. ?1 stands twice in the SQL but is one parameter, so a single
// bind fills it.
std::vector<Message> SqliteStorage::messages(Id user_id) {
  std::lock_guard lock(mutex_);
  auto q = query(
      "SELECT id, from_user_id, to_user_id, kid_class_id, content, date, is_read, trash FROM messages "
      "WHERE (to_user_id = ?1 OR from_user_id = ?1) AND trash = 0 ORDER BY id DESC");
  q->bind(1, user_id);
  std::vector<Message> list;
  while (q->step()) {
    list.push_back({q->int64(0), q->int64(1), q->int64(2), q->text(3), q->text(4), q->text(5),
                    q->int64(6) != 0, q->int64(7) != 0});
  }
  return list;
}

// The recipient is part of the WHERE, so a message addressed to someone else returns false like
// one that does not exist. changes() counts matched rows, so marking a read message again still
// returns true.
bool SqliteStorage::markRead(Id message_id, Id recipient_id) {
  std::lock_guard lock(mutex_);
  query("UPDATE messages SET is_read = 1 WHERE id = ? AND to_user_id = ?")
      ->bind(1, message_id)
      .bind(2, recipient_id)
      .run();
  return db_.changes() > 0;
}

Id SqliteStorage::addNotification(const Notification& n) {
  std::lock_guard lock(mutex_);
  auto q =
      query("INSERT INTO notifications(school_id, to_user_id, content, date, is_read) VALUES(?, ?, ?, ?, ?)");
  q->bind(1, n.school_id).bind(2, n.to_user_id).bind(3, n.content).bind(4, n.date);
  q->bind(5, std::int64_t{n.read}).run();
  return db_.lastInsertId();
}

std::vector<Notification> SqliteStorage::unreadNotifications(Id user_id) {
  std::lock_guard lock(mutex_);
  auto q = query(
      "SELECT n.id, n.school_id, s.name, n.to_user_id, n.content, n.date FROM notifications n "
      "JOIN schools s ON s.id = n.school_id WHERE n.to_user_id = ? AND n.is_read = 0 ORDER BY n.id DESC");
  q->bind(1, user_id);
  std::vector<Notification> list;
  // The WHERE admits unread rows only, so read is filled in as false.
  while (q->step())
    list.push_back({q->int64(0), q->int64(1), q->text(2), q->int64(3), q->text(4), q->text(5), false});
  return list;
}

Id SqliteStorage::addEvent(Id school_id, const EventData& e) {
  std::lock_guard lock(mutex_);
  auto q = query(
      "INSERT INTO events(school_id, title, content, location, date_from, date_to, class_name, time_from, "
      "time_to) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
  q->bind(1, school_id).bind(2, e.title).bind(3, e.content).bind(4, e.location).bind(5, e.date_from);
  q->bind(6, e.date_to).bind(7, e.class_name).bind(8, e.time_from).bind(9, e.time_to).run();
  return db_.lastInsertId();
}

// Events reach an account through its kids' enrolments: those of the school with an empty class
// name, and those whose class equals the kid's. Two kids at one school can each bring the same
// event, so DISTINCT folds the copies into one.
std::vector<Event> SqliteStorage::events(Id account_id) {
  std::lock_guard lock(mutex_);
  auto q = query(
      "SELECT DISTINCT e.id, e.school_id, s.name, e.title, e.content, e.location, e.date_from, e.date_to, "
      "e.class_name, e.time_from, e.time_to FROM events e JOIN schools s ON s.id = e.school_id "
      "JOIN students st ON st.school_id = e.school_id JOIN kids k ON k.id = st.kid_id "
      "WHERE k.user_id = ? AND (e.class_name = '' OR e.class_name = st.class_name) ORDER BY e.date_from, "
      "e.id");
  q->bind(1, account_id);
  std::vector<Event> list;
  while (q->step()) {
    list.push_back({q->int64(0), q->int64(1), q->text(2),
                    EventData{q->text(3), q->text(4), q->text(5), q->text(6), q->text(7), q->text(8),
                              q->text(9), q->text(10)}});
  }
  return list;
}

// Inserts or updates in a single statement, so concurrent processes cannot lose a count. The CASE
// expressions read the row as it was before the update. With lifetime 500, a first attempt at 1000
// gives hits 1 and expiry 1500; another at 1200 gives hits 2 and keeps 1500, or moves it to 1700
// for after_last. If the expiry is still 1500, an attempt at 1500 starts again with hits 1 and
// first_ms 1500.
AttemptCount SqliteStorage::countAttempt(const std::string& key, std::int64_t now_ms,
                                         std::int64_t lifetime_ms, AttemptExpiry expiry) {
  std::lock_guard lock(mutex_);
  auto q = query(
      "INSERT INTO attempt_counts(name, hits, first_ms, last_ms, expires_ms) VALUES(?1, 1, ?2, ?2, ?2 + ?3) "
      "ON CONFLICT (name) DO UPDATE SET "
      "hits = CASE WHEN attempt_counts.expires_ms <= ?2 THEN 1 ELSE attempt_counts.hits + 1 END, "
      "first_ms = CASE WHEN attempt_counts.expires_ms <= ?2 THEN ?2 ELSE attempt_counts.first_ms END, "
      "last_ms = ?2, expires_ms = CASE WHEN attempt_counts.expires_ms <= ?2 OR ?4 = 1 THEN ?2 + ?3 "
      "ELSE attempt_counts.expires_ms END RETURNING hits, first_ms, last_ms");
  q->bind(1, key).bind(2, now_ms).bind(3, lifetime_ms);
  q->bind(4, std::int64_t{expiry == AttemptExpiry::after_last ? 1 : 0});
  if (!q->step()) throw StorageError("counting an attempt returned nothing");
  return {static_cast<int>(q->int64(0)), q->int64(1), q->int64(2)};
}

// Reads without counting. A row whose expires_ms equals now_ms is already over, which matches the
// <= in countAttempt.
std::optional<AttemptCount> SqliteStorage::attempts(const std::string& key, std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  auto q = query("SELECT hits, first_ms, last_ms FROM attempt_counts WHERE name = ? AND expires_ms > ?");
  q->bind(1, key).bind(2, now_ms);
  if (!q->step()) return std::nullopt;
  return AttemptCount{static_cast<int>(q->int64(0)), q->int64(1), q->int64(2)};
}

void SqliteStorage::forgetAttempts(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto q = query("DELETE FROM attempt_counts WHERE name = ?");
  q->bind(1, key).run();
}

// Clears out rows that countAttempt and attempts already treat as expired at this time, so their
// answers from now_ms on stay the same.
void SqliteStorage::forgetExpiredAttempts(std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  auto q = query("DELETE FROM attempt_counts WHERE expires_ms <= ?");
  q->bind(1, now_ms).run();
}

namespace {

constexpr const char* kStaffColumns = "SELECT id, school_id, email, password_hash, name FROM staff ";

StaffMember readStaff(Statement& s) {
  return StaffMember{s.int64(0), s.int64(1), s.text(2), s.text(3), s.text(4)};
}

// Starts from students, so a kid without an enrolment does not appear. readStudent reads the
// columns by position.
constexpr const char* kStudentColumns =
    "SELECT k.id, k.user_id, k.name, k.last_name, st.class_name FROM students st JOIN kids k ON k.id = "
    "st.kid_id ";

Student readStudent(Statement& s) {
  return {s.int64(0), s.int64(1), s.text(2), s.text(3), s.text(4)};
}

constexpr const char* kEventColumns =
    "SELECT e.id, e.school_id, s.name, e.title, e.content, e.location, e.date_from, e.date_to, e.class_name, "
    "e.time_from, e.time_to FROM events e JOIN schools s ON s.id = e.school_id ";

Event readEvent(Statement& s) {
  return {s.int64(0), s.int64(1), s.text(2),
          EventData{s.text(3), s.text(4), s.text(5), s.text(6), s.text(7), s.text(8), s.text(9), s.text(10)}};
}

}  // namespace

// Returns nullopt when the e-mail is taken, ignoring ASCII case. ON CONFLICT does not cover
// foreign keys, so an unknown school still throws.
std::optional<Id> SqliteStorage::addStaff(const StaffMember& staff, const std::string& now) {
  std::lock_guard lock(mutex_);
  auto q = query(
      "INSERT INTO staff(school_id, email, password_hash, name, created_at) VALUES(?, ?, ?, ?, ?) "
      "ON CONFLICT DO NOTHING");
  q->bind(1, staff.school_id).bind(2, staff.email).bind(3, staff.password_hash).bind(4, staff.name);
  q->bind(5, now).run();
  // Must come before lastInsertId(), which after a skipped insert would still give the id of an
  // earlier one.
  if (db_.changes() == 0) return std::nullopt;
  return db_.lastInsertId();
}

std::optional<StaffMember> SqliteStorage::staffByEmail(const std::string& email) {
  std::lock_guard lock(mutex_);
  static const std::string sql = std::string(kStaffColumns) + "WHERE email = ?";
  auto q = query(sql.c_str());
  q->bind(1, email);
  if (!q->step()) return std::nullopt;
  return readStaff(q.statement());
}

std::optional<StaffMember> SqliteStorage::staffMember(Id staff_id) {
  std::lock_guard lock(mutex_);
  static const std::string sql = std::string(kStaffColumns) + "WHERE id = ?";
  auto q = query(sql.c_str());
  q->bind(1, staff_id);
  if (!q->step()) return std::nullopt;
  return readStaff(q.statement());
}

std::vector<StaffMember> SqliteStorage::staffOf(Id school_id) {
  std::lock_guard lock(mutex_);
  static const std::string sql = std::string(kStaffColumns) + "WHERE school_id = ? ORDER BY email";
  auto q = query(sql.c_str());
  q->bind(1, school_id);
  std::vector<StaffMember> list;
  while (q->step()) list.push_back(readStaff(q.statement()));
  return list;
}

// The member's sessions go too, through the cascade on staff_sessions.
void SqliteStorage::removeStaff(Id staff_id) {
  std::lock_guard lock(mutex_);
  query("DELETE FROM staff WHERE id = ?")->bind(1, staff_id).run();
}

void SqliteStorage::addStaffSession(const SecretHash& session_hash, Id staff_id, std::int64_t now_seconds) {
  std::lock_guard lock(mutex_);
  query("INSERT INTO staff_sessions(hash, staff_id, used_at) VALUES(?, ?, ?)")
      ->bindBlob(1, session_hash)
      .bind(2, staff_id)
      .bind(3, now_seconds)
      .run();
}

// One write transaction from the start, as useToken: a read left open before the write would fail at
// once when another process has written the file since.
std::optional<Id> SqliteStorage::useStaffSession(const SecretHash& session_hash, std::int64_t now_seconds,
                                                 std::int64_t lifetime_seconds) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  // The same sliding limit as useToken: a session unused for lifetime_seconds or longer is
  // deleted, and one that survives has used_at set to now_seconds.
  query("DELETE FROM staff_sessions WHERE hash = ? AND used_at <= ?")
      ->bindBlob(1, session_hash)
      .bind(2, now_seconds - lifetime_seconds)
      .run();
  std::optional<Id> staff_id;
  {
    auto find = query("SELECT staff_id FROM staff_sessions WHERE hash = ?");
    find->bindBlob(1, session_hash);
    if (find->step()) staff_id = find->int64(0);
  }
  if (staff_id)
    query("UPDATE staff_sessions SET used_at = ? WHERE hash = ?")
        ->bind(1, now_seconds)
        .bindBlob(2, session_hash)
        .run();
  tx.commit();
  return staff_id;
}

void SqliteStorage::revokeStaffSession(const SecretHash& session_hash) {
  std::lock_guard lock(mutex_);
  query("DELETE FROM staff_sessions WHERE hash = ?")->bindBlob(1, session_hash).run();
}

// A new password also ends the member's open sessions; one transaction keeps a failure from doing
// half of it.
void SqliteStorage::setStaffPassword(Id staff_id, const std::string& password_hash) {
  std::lock_guard lock(mutex_);
  Transaction tx(db_);
  query("UPDATE staff SET password_hash = ? WHERE id = ?")->bind(1, password_hash).bind(2, staff_id).run();
  query("DELETE FROM staff_sessions WHERE staff_id = ?")->bind(1, staff_id).run();
  tx.commit();
}

std::vector<Student> SqliteStorage::students(Id school_id) {
  std::lock_guard lock(mutex_);
  static const std::string sql =
      std::string(kStudentColumns) + "WHERE st.school_id = ? ORDER BY st.class_name, k.name, k.id";
  auto q = query(sql.c_str());
  q->bind(1, school_id);
  std::vector<Student> list;
  while (q->step()) list.push_back(readStudent(q.statement()));
  return list;
}

// Both ids must match, so a kid enrolled elsewhere gives nullopt, just like an unknown one.
std::optional<Student> SqliteStorage::student(Id school_id, Id kid_id) {
  std::lock_guard lock(mutex_);
  static const std::string sql = std::string(kStudentColumns) + "WHERE st.school_id = ? AND st.kid_id = ?";
  auto q = query(sql.c_str());
  q->bind(1, school_id).bind(2, kid_id);
  if (!q->step()) return std::nullopt;
  return readStudent(q.statement());
}

// Messages between the two in either direction, oldest first, the reverse of messages(). Swapping
// the arguments gives the same list.
std::vector<Message> SqliteStorage::conversation(Id user_id, Id other_id) {
  std::lock_guard lock(mutex_);
  auto q = query(
      "SELECT id, from_user_id, to_user_id, kid_class_id, content, date, is_read, trash FROM messages "
      "WHERE ((from_user_id = ?1 AND to_user_id = ?2) OR (from_user_id = ?2 AND to_user_id = ?1)) "
      "AND trash = 0 ORDER BY id");
  q->bind(1, user_id).bind(2, other_id);
  std::vector<Message> list;
  while (q->step()) {
    list.push_back({q->int64(0), q->int64(1), q->int64(2), q->text(3), q->text(4), q->text(5),
                    q->int64(6) != 0, q->int64(7) != 0});
  }
  return list;
}

// Keyed by sender. A sender with nothing unread has no entry rather than a 0, so look-ups must
// allow for a missing key.
std::map<Id, int> SqliteStorage::unreadCounts(Id recipient_id) {
  std::lock_guard lock(mutex_);
  auto q = query(
      "SELECT from_user_id, count(*) FROM messages WHERE to_user_id = ? AND is_read = 0 AND trash = 0 "
      "GROUP BY from_user_id");
  q->bind(1, recipient_id);
  std::map<Id, int> counts;
  while (q->step()) counts[q->int64(0)] = static_cast<int>(q->int64(1));
  return counts;
}

void SqliteStorage::markAllRead(Id recipient_id, Id sender_id) {
  std::lock_guard lock(mutex_);
  query("UPDATE messages SET is_read = 1 WHERE to_user_id = ? AND from_user_id = ? AND is_read = 0")
      ->bind(1, recipient_id)
      .bind(2, sender_id)
      .run();
}

// Lists the school's events for all classes, unlike events(), which filters by the kids' classes.
std::vector<Event> SqliteStorage::schoolEvents(Id school_id) {
  std::lock_guard lock(mutex_);
  static const std::string sql =
      std::string(kEventColumns) + "WHERE e.school_id = ? ORDER BY e.date_from, e.id";
  auto q = query(sql.c_str());
  q->bind(1, school_id);
  std::vector<Event> list;
  while (q->step()) list.push_back(readEvent(q.statement()));
  return list;
}

// school_id is a condition, not a new value: an event of another school is left alone and gives
// false, as does an unknown id. Saving unchanged data still returns true, since changes() counts
// the matched row.
bool SqliteStorage::updateEvent(Id school_id, Id event_id, const EventData& e) {
  std::lock_guard lock(mutex_);
  auto q = query(
      "UPDATE events SET title = ?, content = ?, location = ?, date_from = ?, date_to = ?, class_name = ?, "
      "time_from = ?, time_to = ? WHERE id = ? AND school_id = ?");
  q->bind(1, e.title).bind(2, e.content).bind(3, e.location).bind(4, e.date_from).bind(5, e.date_to);
  q->bind(6, e.class_name)
      .bind(7, e.time_from)
      .bind(8, e.time_to)
      .bind(9, event_id)
      .bind(10, school_id)
      .run();
  return db_.changes() > 0;
}

// Returns false when the event does not exist or belongs to another school.
bool SqliteStorage::removeEvent(Id school_id, Id event_id) {
  std::lock_guard lock(mutex_);
  query("DELETE FROM events WHERE id = ? AND school_id = ?")->bind(1, event_id).bind(2, school_id).run();
  return db_.changes() > 0;
}

}  // namespace lawh::server
