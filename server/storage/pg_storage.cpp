/*
 * Stores the account server's data in PostgreSQL, mostly with one SQL statement per operation.
 * Construction opens the pool and brings the schema up to date before any other call. A single
 * statement goes through run, while statements that must succeed or fail together go through
 * transaction; both hold a pooled connection only for that time. Rows become structs by column
 * number, so a SELECT list and the code reading it must change together. Races between threads or
 * server instances are settled in the database, by ON CONFLICT, locks and unique constraints.
 */
#include "server/storage/pg_storage.h"

#include <type_traits>

#include "server/storage/pg_migrations.h"

namespace lawh::server {
namespace {

constexpr int kAttempts = 5;  // runs of a transaction that keeps meeting serialization failures

// Limited to kind 'parent', because schools have rows in users too. The text ends in AND so that
// accountWhere can append its condition. A NULL email or social_id is read back as empty text, the
// reverse of what createAccount stores.
constexpr const char* kAccountColumns =
    "SELECT id, COALESCE(email, ''), password_hash, COALESCE(social_id, ''), first_name, last_name, title, "
    "gender, active FROM users WHERE kind = 'parent' AND ";

Account readAccount(const PgResult& r) {
  Account a;
  a.id = r.int64(0, 0);
  a.email = r.text(0, 1);
  a.password_hash = r.text(0, 2);
  a.social_id = r.text(0, 3);
  a.first_name = r.text(0, 4);
  a.last_name = r.text(0, 5);
  a.title = r.text(0, 6);
  a.gender = r.text(0, 7);
  a.active = r.int64(0, 8) != 0;
  return a;
}

// The trailing space lets callers append a further JOIN or a WHERE. Both tables are inner joined,
// so a students row without a matching school gives no enrolment.
constexpr const char* kEnrolmentQuery =
    "SELECT st.kid_id, st.school_id, s.name, st.class_name FROM students st "
    "JOIN schools s ON s.id = st.school_id ";

Enrolment readEnrolment(const PgResult& r, int row) {
  return Enrolment{r.int64(row, 0), r.int64(row, 1), r.text(row, 2), r.text(row, 3)};
}

constexpr const char* kContentColumns = "SELECT id, kind, position, title, symbol, note FROM content ";

ContentItem readContent(const PgResult& r, int row) {
  ContentItem c;
  c.id = r.int64(row, 0);
  // A kind name that contentKindFromName does not know is read as letter instead of failing the
  // whole query.
  c.kind = contentKindFromName(r.text(row, 1)).value_or(ContentKind::letter);
  c.position = static_cast<int>(r.int64(row, 2));
  c.title = r.text(row, 3);
  c.symbol = r.text(row, 4);
  c.note = r.text(row, 5);
  return c;
}

// bytea columns are read as encode(column, 'hex').
std::string fromHex(const std::string& hex) {
  std::string bytes;
  // Two digits make one byte: "4a6f" gives 0x4A and 0x6F. An odd last digit is dropped, so "4a6"
  // gives only 0x4A, and empty text gives no bytes. std::stoi throws when a pair does not start
  // with a hex digit.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Takes the caller's connection instead of borrowing one, so that the insert belongs to the
// caller's transaction and is undone with it. kid_id may be null when the caller has no use for
// the new id.
void insertKid(PgConnection& c, Id account_id, const KidData& k, const std::string& now, Id* kid_id) {
  PgResult r = c.exec(
      "INSERT INTO kids(user_id, name, father_name, mother_name, last_name, gender, age, level, class_name, "
      "telephone, mobile, created_at) VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12) RETURNING id",
      {pgInt(account_id), pgText(k.name), pgText(k.father_name), pgText(k.mother_name), pgText(k.last_name),
       pgText(k.gender), pgText(k.age), pgText(k.level), pgText(k.class_name), pgText(k.telephone),
       pgText(k.mobile), pgText(now)});
  if (kid_id) *kid_id = r.int64(0, 0);
}

}  // namespace

PgStorage::PgStorage(const std::string& uri, int connections) : pool_(uri, connections) {
  auto c = pool_.borrow();
  // Runs on one borrowed connection after the whole pool is open. An exception here leaves the
  // constructor, so no storage object exists on a schema that could not be migrated.
  migrate(*c);
}

// Outside a transaction block PostgreSQL commits the statement by itself. Do not call this from
// the work given to transaction: it would borrow a second connection, whose statement is not part
// of that transaction, and with a pool of one it would wait forever for the connection its own
// thread holds. The result owns its rows and stays valid after the lease ends.
PgResult PgStorage::run(const std::string& sql, const std::vector<PgValue>& values) {
  auto c = pool_.borrow();
  return c->exec(sql, values);
}

// Runs work between BEGIN and COMMIT and starts it again after a serialization failure or
// deadlock. Work can therefore run several times, so anything it changes outside the database must
// bear repeating. An early return inside work still commits; only an exception rolls back. The
// return type is deduced, so this definition has to stay above its callers.
template <class Work>
auto PgStorage::transaction(Work work) {
  for (int attempt = 1;; ++attempt) {
    auto c = pool_.borrow();
    try {
      c->execScript("BEGIN");
      // A void result cannot be kept in a variable while COMMIT runs, so work without a result
      // needs its own branch.
      if constexpr (std::is_void_v<decltype(work(*c))>) {
        work(*c);
        c->execScript("COMMIT");
        return;
      } else {
        // Held back until COMMIT has succeeded. A COMMIT that fails throws into the handlers
        // below, and the caller does not get a result for changes that were not kept.
        auto result = work(*c);
        c->execScript("COMMIT");
        return result;
      }
    } catch (const PgError& e) {
      // Must come before the lease ends, or the next borrower would receive a connection still
      // inside the failed transaction.
      c->rollback();
      // Other errors leave at once. With kAttempts at 5, retryable failures in runs 1 to 4 lead to
      // another run and the one in run 5 is thrown to the caller. The lease ends with each turn of
      // the loop, so the next run may get a different connection.
      if (!e.retryable() || attempt == kAttempts) throw;
    } catch (...) {
      c->rollback();
      throw;
    }
  }
}

// The condition becomes part of the SQL text, so it must be a fixed string with $1 where the key
// goes; the key itself travels as a parameter. It follows an AND, so a condition containing OR
// would need its own parentheses.
std::optional<Account> PgStorage::accountWhere(const std::string& condition, PgValue key) {
  PgResult r = run(kAccountColumns + condition, {std::move(key)});
  if (r.rows() == 0) return std::nullopt;
  return readAccount(r);
}

// The account and its first kid are stored together or not at all. Uniqueness is left to the
// constraints instead of being looked up first, since another request could take the address
// between the lookup and the insert.
CreateAccountResult PgStorage::createAccount(const Account& a, const KidData& first_kid,
                                             const std::string& now, Id* account_id) {
  try {
    Id id = transaction([&](PgConnection& c) {
      PgResult r = c.exec(
          "INSERT INTO users(kind, email, password_hash, social_id, first_name, last_name, title, gender, "
          "active, created_at) VALUES('parent', $1, $2, $3, $4, $5, $6, $7, $8, $9) RETURNING id",
          {pgTextOrNull(a.email), pgText(a.password_hash), pgTextOrNull(a.social_id), pgText(a.first_name),
           pgText(a.last_name), pgText(a.title), pgText(a.gender), pgInt(a.active ? 1 : 0), pgText(now)});
      Id new_id = r.int64(0, 0);
      insertKid(c, new_id, first_kid, now, nullptr);
      return new_id;
    });
    // Written only after the commit, so the caller's variable keeps its old value when the account
    // is not created.
    if (account_id) *account_id = id;
    return CreateAccountResult::created;
  } catch (const PgError& e) {
    if (e.sqlstate != "23505") throw;  // unique_violation
    // The constraint's name tells which value was taken. Whatever is not the social_id constraint
    // counts as the email, so a further unique constraint on these inserts would need its own
    // case.
    return e.constraint == "users_social_id_key" ? CreateAccountResult::social_id_taken
                                                 : CreateAccountResult::email_taken;
  }
}

std::optional<Account> PgStorage::accountByEmail(const std::string& email) {
  return accountWhere("lower(email) = lower($1)", pgText(email));
}

std::optional<Account> PgStorage::accountBySocialId(const std::string& social_id) {
  return accountWhere("social_id = $1", pgText(social_id));
}

std::optional<Account> PgStorage::account(Id account_id) {
  return accountWhere("id = $1", pgInt(account_id));
}

// used_at starts at the moment of sign-in, which is where the lifetime checked by useToken begins
// to run.
void PgStorage::addToken(const SecretHash& token_hash, Id account_id, const std::string& now,
                         std::int64_t now_seconds) {
  run("INSERT INTO tokens(hash, user_id, created_at, used_at) VALUES($1, $2, $3, $4)",
      {pgBytes(token_hash), pgInt(account_id), pgText(now), pgInt(now_seconds)});
}

// Each use renews the token, so the lifetime counts from the last use and not from the sign-in.
// With a lifetime of 100 at time 1000, a token last used at 900 is deleted, while one used at 901
// moves to 1000 and lasts until 1100. The delete must come first, or the update would revive an
// expired token. Unknown and expired tokens both give nullopt.
std::optional<Id> PgStorage::useToken(const SecretHash& token_hash, std::int64_t now_seconds,
                                      std::int64_t lifetime_seconds) {
  return transaction([&](PgConnection& c) -> std::optional<Id> {
    c.exec("DELETE FROM tokens WHERE hash = $1 AND used_at <= $2",
           {pgBytes(token_hash), pgInt(now_seconds - lifetime_seconds)});
    PgResult r = c.exec("UPDATE tokens SET used_at = $2 WHERE hash = $1 RETURNING user_id",
                        {pgBytes(token_hash), pgInt(now_seconds)});
    if (r.rows() == 0) return std::nullopt;
    return r.int64(0, 0);
  });
}

void PgStorage::revokeToken(const SecretHash& token_hash) {
  run("DELETE FROM tokens WHERE hash = $1", {pgBytes(token_hash)});
}

// Only looks the token up; used_at stays as it is, so unlike useToken this does not prolong the
// sign-in.
std::optional<Id> PgStorage::accountForToken(const SecretHash& token_hash) {
  PgResult r = run("SELECT user_id FROM tokens WHERE hash = $1", {pgBytes(token_hash)});
  if (r.rows() == 0) return std::nullopt;
  return r.int64(0, 0);
}

// An account has at most one activation code: a new one replaces the earlier, which then stops
// matching.
void PgStorage::setActivationCode(Id account_id, const SecretHash& code_hash, const std::string& now) {
  run("INSERT INTO activation_codes(user_id, code_hash, created_at) VALUES($1, $2, $3) "
      "ON CONFLICT(user_id) DO UPDATE SET code_hash = excluded.code_hash, created_at = excluded.created_at",
      {pgInt(account_id), pgBytes(code_hash), pgText(now)});
}

std::optional<SecretHash> PgStorage::activationCode(Id account_id) {
  PgResult r =
      run("SELECT encode(code_hash, 'hex') FROM activation_codes WHERE user_id = $1", {pgInt(account_id)});
  if (r.rows() == 0) return std::nullopt;
  return fromHex(r.text(0, 0));
}

// Both changes share a transaction, so an account does not become active while its code remains,
// nor lose the code without becoming active.
void PgStorage::activate(Id account_id) {
  transaction([&](PgConnection& c) {
    c.exec("UPDATE users SET active = 1 WHERE id = $1", {pgInt(account_id)});
    c.exec("DELETE FROM activation_codes WHERE user_id = $1", {pgInt(account_id)});
  });
}

void PgStorage::setResetCode(Id account_id, const SecretHash& code_hash, long long expires_at) {
  run("INSERT INTO reset_codes(user_id, code_hash, expires_at) VALUES($1, $2, $3) "
      "ON CONFLICT(user_id) DO UPDATE SET code_hash = excluded.code_hash, expires_at = excluded.expires_at",
      {pgInt(account_id), pgBytes(code_hash), pgInt(expires_at)});
}

// Changes the password and removes the code and the sign-ins in one transaction. False means the
// code is unknown, already used or expired; the three are not told apart.
bool PgStorage::resetPassword(const SecretHash& code_hash, const std::string& new_password_hash,
                              long long now) {
  return transaction([&](PgConnection& c) {
    // Deleting the code claims it: of two uses at once, only one gets the row back.
    PgResult r = c.exec("DELETE FROM reset_codes WHERE code_hash = $1 RETURNING user_id, expires_at",
                        {pgBytes(code_hash)});
    // The row count is tested first because there is no expiry to read without a row. A code with
    // expires_at 500 works at 499 and is refused at 500. Returning false still commits, so an
    // expired code stays deleted.
    if (r.rows() == 0 || now >= r.int64(0, 1)) return false;
    Id account_id = r.int64(0, 0);
    c.exec("UPDATE users SET password_hash = $1 WHERE id = $2",
           {pgText(new_password_hash), pgInt(account_id)});
    // A new password ends every earlier sign-in.
    c.exec("DELETE FROM tokens WHERE user_id = $1", {pgInt(account_id)});
    return true;
  });
}

std::vector<Kid> PgStorage::kids(Id account_id) {
  PgResult r =
      run("SELECT id, name, father_name, mother_name, last_name, gender, age, level, class_name, telephone, "
          "mobile FROM kids WHERE user_id = $1 ORDER BY id",
          {pgInt(account_id)});
  std::vector<Kid> list;
  for (int i = 0; i < r.rows(); ++i) {
    Kid k;
    k.id = r.int64(i, 0);
    k.account_id = account_id;
    // Filled by position, so columns 1 to 10 of the SELECT must keep the order of KidData's
    // members. A swap would compile, since all of them are text.
    k.data = {r.text(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4), r.text(i, 5),
              r.text(i, 6), r.text(i, 7), r.text(i, 8), r.text(i, 9), r.text(i, 10)};
    list.push_back(std::move(k));
  }
  return list;
}

// kid_id is written before the commit and again on a repeated run, so its value counts only when
// the call returns added.
AddKidResult PgStorage::addKid(Id account_id, const KidData& kid, std::size_t max_kids,
                               const std::string& now, Id* kid_id) {
  return transaction([&](PgConnection& c) {
    // The parent's row lock makes concurrent adds for one account count one after another.
    c.exec("SELECT id FROM users WHERE id = $1 FOR UPDATE", {pgInt(account_id)});
    // Has to follow the row lock: under READ COMMITTED, PostgreSQL's default, this statement then
    // sees the kids committed by the transaction it waited for. With max_kids 3, two stored kids
    // allow a third, and three give limit_reached.
    PgResult count = c.exec("SELECT count(*) FROM kids WHERE user_id = $1", {pgInt(account_id)});
    if (count.int64(0, 0) >= static_cast<std::int64_t>(max_kids)) return AddKidResult::limit_reached;
    insertKid(c, account_id, kid, now, kid_id);
    return AddKidResult::added;
  });
}

std::optional<Id> PgStorage::kidAccount(Id kid_id) {
  PgResult r = run("SELECT user_id FROM kids WHERE id = $1", {pgInt(kid_id)});
  if (r.rows() == 0) return std::nullopt;
  return r.int64(0, 0);
}

void PgStorage::seedContent(const std::vector<ContentItem>& items) {
  transaction([&](PgConnection& c) {
    // Instances starting together seed one after another; the later one finds the catalogue filled.
    c.exec("LOCK TABLE content IN EXCLUSIVE MODE");
    // A single row is enough to skip the seeding, so later changes to items do not reach a
    // catalogue that is already filled. The return leaves only the lambda; the transaction then
    // commits and frees the table lock.
    if (c.exec("SELECT count(*) FROM content").int64(0, 0) > 0) return;
    for (const auto& item : items)
      c.exec("INSERT INTO content(id, kind, position, title, symbol, note) VALUES($1, $2, $3, $4, $5, $6)",
             {pgInt(item.id), pgText(contentKindName(item.kind)), pgInt(item.position), pgText(item.title),
              pgText(item.symbol), pgText(item.note)});
  });
}

std::vector<ContentItem> PgStorage::content(ContentKind kind) {
  PgResult r = run(std::string(kContentColumns) + "WHERE kind = $1 ORDER BY position",
                   {pgText(contentKindName(kind))});
  std::vector<ContentItem> list;
  for (int i = 0; i < r.rows(); ++i) list.push_back(readContent(r, i));
  return list;
}

std::optional<ContentItem> PgStorage::contentItem(Id content_id) {
  PgResult r = run(std::string(kContentColumns) + "WHERE id = $1", {pgInt(content_id)});
  if (r.rows() == 0) return std::nullopt;
  return readContent(r, 0);
}

// Progress only goes up. With 60 stored, a report of 40 or 60 changes nothing, not even
// updated_at, while 80 replaces both columns. Because the comparison is part of the upsert,
// reports arriving together or out of order still leave the highest value.
void PgStorage::setProgress(Id kid_id, Id content_id, int progress, const std::string& now) {
  run("INSERT INTO progress(kid_id, content_id, progress, updated_at) VALUES($1, $2, $3, $4) "
      "ON CONFLICT(kid_id, content_id) DO UPDATE SET progress = excluded.progress, "
      "updated_at = excluded.updated_at WHERE excluded.progress > progress.progress",
      {pgInt(kid_id), pgInt(content_id), pgInt(progress), pgText(now)});
}

std::vector<ProgressEntry> PgStorage::progress(Id kid_id) {
  PgResult r = run("SELECT content_id, progress FROM progress WHERE kid_id = $1", {pgInt(kid_id)});
  std::vector<ProgressEntry> list;
  for (int i = 0; i < r.rows(); ++i) list.push_back({r.int64(i, 0), static_cast<int>(r.int64(i, 1))});
  return list;
}

// A school is a users row of kind 'school' plus a schools row under the same id. The users row
// comes first because it generates that id, and the transaction prevents one from existing without
// the other.
Id PgStorage::createSchool(const std::string& name, const std::string& now) {
  return transaction([&](PgConnection& c) {
    Id id = c.exec(
                 "INSERT INTO users(kind, first_name, active, created_at) VALUES('school', $1, 1, $2) "
                 "RETURNING id",
                 {pgText(name), pgText(now)})
                .int64(0, 0);
    c.exec("INSERT INTO schools(id, name) VALUES($1, $2)", {pgInt(id), pgText(name)});
    return id;
  });
}

std::optional<std::string> PgStorage::schoolName(Id school_id) {
  PgResult r = run("SELECT name FROM schools WHERE id = $1", {pgInt(school_id)});
  if (r.rows() == 0) return std::nullopt;
  return r.text(0, 0);
}

// A kid has one enrolment at a time. Enrolling again moves the kid to the new school and class and
// renews enrolled_at, which also changes its place in the order of enrolments.
void PgStorage::enrol(Id kid_id, Id school_id, const std::string& class_name, const std::string& now) {
  run("INSERT INTO students(kid_id, school_id, class_name, enrolled_at) VALUES($1, $2, $3, $4) "
      "ON CONFLICT(kid_id) DO UPDATE SET school_id = excluded.school_id, class_name = excluded.class_name, "
      "enrolled_at = excluded.enrolled_at",
      {pgInt(kid_id), pgInt(school_id), pgText(class_name), pgText(now)});
}

std::optional<Enrolment> PgStorage::enrolment(Id kid_id) {
  PgResult r = run(std::string(kEnrolmentQuery) + "WHERE st.kid_id = $1", {pgInt(kid_id)});
  if (r.rows() == 0) return std::nullopt;
  return readEnrolment(r, 0);
}

// The account is reached through kids, as students holds no account id. kid_id settles the order
// of enrolments with equal enrolled_at.
std::vector<Enrolment> PgStorage::enrolments(Id account_id) {
  PgResult r =
      run(std::string(kEnrolmentQuery) +
              "JOIN kids k ON k.id = st.kid_id WHERE k.user_id = $1 ORDER BY st.enrolled_at, st.kid_id",
          {pgInt(account_id)});
  std::vector<Enrolment> list;
  for (int i = 0; i < r.rows(); ++i) list.push_back(readEnrolment(r, i));
  return list;
}

Id PgStorage::addMessage(const Message& m) {
  return run("INSERT INTO messages(from_user_id, to_user_id, kid_class_id, content, date, is_read, trash) "
             "VALUES($1, $2, $3, $4, $5, $6, $7) RETURNING id",
             {pgInt(m.from_user_id), pgInt(m.to_user_id), pgText(m.kid_class_id), pgText(m.content),
              pgText(m.date), pgInt(m.read ? 1 : 0), pgInt(m.trash ? 1 : 0)})
      .int64(0, 0);
}

// Sent and received messages together, newest first by id; messages in the trash are left out.
std::vector<Message> PgStorage::messages(Id user_id) {
  PgResult r =
      run("SELECT id, from_user_id, to_user_id, kid_class_id, content, date, is_read, trash FROM messages "
          "WHERE (to_user_id = $1 OR from_user_id = $1) AND trash = 0 ORDER BY id DESC",
          {pgInt(user_id)});
  std::vector<Message> list;
  for (int i = 0; i < r.rows(); ++i)
    list.push_back({r.int64(i, 0), r.int64(i, 1), r.int64(i, 2), r.text(i, 3), r.text(i, 4), r.text(i, 5),
                    r.int64(i, 6) != 0, r.int64(i, 7) != 0});
  return list;
}

// The recipient is part of the condition, so a message addressed to someone else gives false, like
// one that does not exist. Marking a read message again gives true, because PostgreSQL counts the
// rows matched, not those whose value differs.
bool PgStorage::markRead(Id message_id, Id recipient_id) {
  return run("UPDATE messages SET is_read = 1 WHERE id = $1 AND to_user_id = $2",
             {pgInt(message_id), pgInt(recipient_id)})
             .changed() > 0;
}

Id PgStorage::addNotification(const Notification& n) {
  return run("INSERT INTO notifications(school_id, to_user_id, content, date, is_read) "
             "VALUES($1, $2, $3, $4, $5) RETURNING id",
             {pgInt(n.school_id), pgInt(n.to_user_id), pgText(n.content), pgText(n.date),
              pgInt(n.read ? 1 : 0)})
      .int64(0, 0);
}

std::vector<Notification> PgStorage::unreadNotifications(Id user_id) {
  PgResult r =
      run("SELECT n.id, n.school_id, s.name, n.to_user_id, n.content, n.date FROM notifications n "
          "JOIN schools s ON s.id = n.school_id WHERE n.to_user_id = $1 AND n.is_read = 0 ORDER BY n.id DESC",
          {pgInt(user_id)});
  std::vector<Notification> list;
  for (int i = 0; i < r.rows(); ++i)
    list.push_back(
        {r.int64(i, 0), r.int64(i, 1), r.text(i, 2), r.int64(i, 3), r.text(i, 4), r.text(i, 5), false});
  return list;
}

Id PgStorage::addEvent(Id school_id, const EventData& e) {
  return run("INSERT INTO events(school_id, title, content, location, date_from, date_to, class_name, "
             "time_from, time_to) VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9) RETURNING id",
             {pgInt(school_id), pgText(e.title), pgText(e.content), pgText(e.location), pgText(e.date_from),
              pgText(e.date_to), pgText(e.class_name), pgText(e.time_from), pgText(e.time_to)})
      .int64(0, 0);
}

bool PgStorage::healthy() {
  try {
    // count(*) yields one row even for an empty table, so the check asks whether the query runs,
    // not whether there is content. It borrows like any other statement and waits when the pool is
    // empty.
    return run("SELECT count(*) FROM content").rows() == 1;
  } catch (const StorageError&) {
    return false;
  }
}

// An event with an empty class_name is for the whole school, otherwise the class must equal the
// kid's. Two kids in one school would both match a school-wide event, and DISTINCT reduces that to
// one row.
std::vector<Event> PgStorage::events(Id account_id) {
  PgResult r = run(
      "SELECT DISTINCT e.id, e.school_id, s.name, e.title, e.content, e.location, e.date_from, e.date_to, "
      "e.class_name, e.time_from, e.time_to FROM events e JOIN schools s ON s.id = e.school_id "
      "JOIN students st ON st.school_id = e.school_id JOIN kids k ON k.id = st.kid_id "
      "WHERE k.user_id = $1 AND (e.class_name = '' OR e.class_name = st.class_name) ORDER BY e.date_from, "
      "e.id",
      {pgInt(account_id)});
  std::vector<Event> list;
  for (int i = 0; i < r.rows(); ++i)
    list.push_back({r.int64(i, 0), r.int64(i, 1), r.text(i, 2),
                    EventData{r.text(i, 3), r.text(i, 4), r.text(i, 5), r.text(i, 6), r.text(i, 7),
                              r.text(i, 8), r.text(i, 9), r.text(i, 10)}});
  return list;
}

// One statement, so instances counting the same key at once each add their attempt.
AttemptCount PgStorage::countAttempt(const std::string& key, std::int64_t now_ms, std::int64_t lifetime_ms,
                                     AttemptExpiry expiry) {
  // An expired count restarts instead of growing. With a lifetime of 1000, an attempt at 0 gives 1
  // hit expiring at 1000, and one at 600 gives 2 hits. The expiry then stays at 1000, or moves to
  // 1600 with after_last. If it stayed, an attempt at 1000 starts again with 1 hit and first_ms
  // 1000. Every CASE reads the row as it was before the update, so they agree on whether it had
  // expired.
  PgResult r = run(
      "INSERT INTO attempt_counts(name, hits, first_ms, last_ms, expires_ms) "
      "VALUES($1, 1, $2::bigint, $2::bigint, $2::bigint + $3::bigint) ON CONFLICT (name) DO UPDATE SET "
      "hits = CASE WHEN attempt_counts.expires_ms <= $2::bigint THEN 1 ELSE attempt_counts.hits + 1 END, "
      "first_ms = CASE WHEN attempt_counts.expires_ms <= $2::bigint THEN $2::bigint "
      "ELSE attempt_counts.first_ms END, last_ms = $2::bigint, "
      "expires_ms = CASE WHEN attempt_counts.expires_ms <= $2::bigint OR $4::int = 1 "
      "THEN $2::bigint + $3::bigint ELSE attempt_counts.expires_ms END "
      "RETURNING hits, first_ms, last_ms",
      {pgText(key), pgInt(now_ms), pgInt(lifetime_ms), pgInt(expiry == AttemptExpiry::after_last ? 1 : 0)});
  return {static_cast<int>(r.int64(0, 0)), r.int64(0, 1), r.int64(0, 2)};
}

std::optional<AttemptCount> PgStorage::attempts(const std::string& key, std::int64_t now_ms) {
  // The exact opposite of the expiry test in countAttempt: at expires_ms itself the count is
  // already over. An expired row therefore reads as no attempts even while it is still in the
  // table.
  PgResult r = run("SELECT hits, first_ms, last_ms FROM attempt_counts WHERE name = $1 AND expires_ms > $2",
                   {pgText(key), pgInt(now_ms)});
  if (r.rows() == 0) return std::nullopt;
  return AttemptCount{static_cast<int>(r.int64(0, 0)), r.int64(0, 1), r.int64(0, 2)};
}

void PgStorage::forgetAttempts(const std::string& key) {
  run("DELETE FROM attempt_counts WHERE name = $1", {pgText(key)});
}

// Only clears out old rows; the counts come out the same without it, since countAttempt and
// attempts check the expiry themselves.
void PgStorage::forgetExpiredAttempts(std::int64_t now_ms) {
  run("DELETE FROM attempt_counts WHERE expires_ms <= $1", {pgInt(now_ms)});
}

namespace {

constexpr const char* kStaffColumns = "SELECT id, school_id, email, password_hash, name FROM staff ";

std::optional<StaffMember> firstStaff(const PgResult& r) {
  if (r.rows() == 0) return std::nullopt;
  return StaffMember{r.int64(0, 0), r.int64(0, 1), r.text(0, 2), r.text(0, 3), r.text(0, 4)};
}

// Starts from students, so a kid without an enrolment does not appear. The class is the one given
// at enrolment, not the class_name in the kid's own row.
constexpr const char* kStudentColumns =
    "SELECT k.id, k.user_id, k.name, k.last_name, st.class_name FROM students st JOIN kids k ON k.id = "
    "st.kid_id ";

Student readStudent(const PgResult& r, int row) {
  return {r.int64(row, 0), r.int64(row, 1), r.text(row, 2), r.text(row, 3), r.text(row, 4)};
}

constexpr const char* kEventColumns =
    "SELECT e.id, e.school_id, s.name, e.title, e.content, e.location, e.date_from, e.date_to, e.class_name, "
    "e.time_from, e.time_to FROM events e JOIN schools s ON s.id = e.school_id ";

// Values in the order of updateEvent's placeholders: the texts are $1 to $8, the event $9 and the
// school $10. The two ids stand in the opposite order to the parameters, and as both are Id the
// compiler would not notice a swap.
std::vector<PgValue> eventValues(Id school_id, Id event_id, const EventData& e) {
  return {pgText(e.title),   pgText(e.content),    pgText(e.location),  pgText(e.date_from),
          pgText(e.date_to), pgText(e.class_name), pgText(e.time_from), pgText(e.time_to),
          pgInt(event_id),   pgInt(school_id)};
}

}  // namespace

// With no conflict target, a clash on any unique constraint inserts nothing and returns no row,
// which becomes nullopt. No exception arises here, unlike in createAccount.
std::optional<Id> PgStorage::addStaff(const StaffMember& staff, const std::string& now) {
  PgResult r =
      run("INSERT INTO staff(school_id, email, password_hash, name, created_at) VALUES($1, $2, $3, $4, $5) "
          "ON CONFLICT DO NOTHING RETURNING id",
          {pgInt(staff.school_id), pgText(staff.email), pgText(staff.password_hash), pgText(staff.name),
           pgText(now)});
  if (r.rows() == 0) return std::nullopt;
  return r.int64(0, 0);
}

std::optional<StaffMember> PgStorage::staffByEmail(const std::string& email) {
  return firstStaff(run(std::string(kStaffColumns) + "WHERE lower(email) = lower($1)", {pgText(email)}));
}

std::optional<StaffMember> PgStorage::staffMember(Id staff_id) {
  return firstStaff(run(std::string(kStaffColumns) + "WHERE id = $1", {pgInt(staff_id)}));
}

std::vector<StaffMember> PgStorage::staffOf(Id school_id) {
  PgResult r =
      run(std::string(kStaffColumns) + "WHERE school_id = $1 ORDER BY lower(email)", {pgInt(school_id)});
  std::vector<StaffMember> list;
  for (int i = 0; i < r.rows(); ++i)
    list.push_back({r.int64(i, 0), r.int64(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4)});
  return list;
}

void PgStorage::removeStaff(Id staff_id) {
  run("DELETE FROM staff WHERE id = $1", {pgInt(staff_id)});
}

void PgStorage::addStaffSession(const SecretHash& session_hash, Id staff_id, std::int64_t now_seconds) {
  run("INSERT INTO staff_sessions(hash, staff_id, used_at) VALUES($1, $2, $3)",
      {pgBytes(session_hash), pgInt(staff_id), pgInt(now_seconds)});
}

// Works as useToken does: delete if expired, then renew, so a session ends after lifetime_seconds
// without use and not at a fixed time after sign-in.
std::optional<Id> PgStorage::useStaffSession(const SecretHash& session_hash, std::int64_t now_seconds,
                                             std::int64_t lifetime_seconds) {
  return transaction([&](PgConnection& c) -> std::optional<Id> {
    c.exec("DELETE FROM staff_sessions WHERE hash = $1 AND used_at <= $2",
           {pgBytes(session_hash), pgInt(now_seconds - lifetime_seconds)});
    PgResult r = c.exec("UPDATE staff_sessions SET used_at = $2 WHERE hash = $1 RETURNING staff_id",
                        {pgBytes(session_hash), pgInt(now_seconds)});
    if (r.rows() == 0) return std::nullopt;
    return r.int64(0, 0);
  });
}

void PgStorage::revokeStaffSession(const SecretHash& session_hash) {
  run("DELETE FROM staff_sessions WHERE hash = $1", {pgBytes(session_hash)});
}

// Ends all sessions of this staff member, including one the change was made from, so staying
// signed in takes a new addStaffSession afterwards.
void PgStorage::setStaffPassword(Id staff_id, const std::string& password_hash) {
  transaction([&](PgConnection& c) {
    c.exec("UPDATE staff SET password_hash = $2 WHERE id = $1", {pgInt(staff_id), pgText(password_hash)});
    c.exec("DELETE FROM staff_sessions WHERE staff_id = $1", {pgInt(staff_id)});
  });
}

std::vector<Student> PgStorage::students(Id school_id) {
  PgResult r =
      run(std::string(kStudentColumns) + "WHERE st.school_id = $1 ORDER BY st.class_name, k.name, k.id",
          {pgInt(school_id)});
  std::vector<Student> list;
  for (int i = 0; i < r.rows(); ++i) list.push_back(readStudent(r, i));
  return list;
}

// A kid enrolled at another school gives nullopt just like an unknown one, which keeps a school to
// its own students.
std::optional<Student> PgStorage::student(Id school_id, Id kid_id) {
  PgResult r = run(std::string(kStudentColumns) + "WHERE st.school_id = $1 AND st.kid_id = $2",
                   {pgInt(school_id), pgInt(kid_id)});
  if (r.rows() == 0) return std::nullopt;
  return readStudent(r, 0);
}

// Both directions between the two users, oldest first, the reverse of the order in messages.
// Swapping the arguments gives the same list.
std::vector<Message> PgStorage::conversation(Id user_id, Id other_id) {
  PgResult r =
      run("SELECT id, from_user_id, to_user_id, kid_class_id, content, date, is_read, trash FROM messages "
          "WHERE ((from_user_id = $1 AND to_user_id = $2) OR (from_user_id = $2 AND to_user_id = $1)) "
          "AND trash = 0 ORDER BY id",
          {pgInt(user_id), pgInt(other_id)});
  std::vector<Message> list;
  for (int i = 0; i < r.rows(); ++i)
    list.push_back({r.int64(i, 0), r.int64(i, 1), r.int64(i, 2), r.text(i, 3), r.text(i, 4), r.text(i, 5),
                    r.int64(i, 6) != 0, r.int64(i, 7) != 0});
  return list;
}

// Senders with nothing unread have no entry, so a missing key means zero.
std::map<Id, int> PgStorage::unreadCounts(Id recipient_id) {
  PgResult r =
      run("SELECT from_user_id, count(*) FROM messages WHERE to_user_id = $1 AND is_read = 0 AND trash = 0 "
          "GROUP BY from_user_id",
          {pgInt(recipient_id)});
  std::map<Id, int> counts;
  for (int i = 0; i < r.rows(); ++i) counts[r.int64(i, 0)] = static_cast<int>(r.int64(i, 1));
  return counts;
}

// Covers one direction only: messages the recipient sent to this sender keep their state. The
// is_read test spares rewriting rows that are already read.
void PgStorage::markAllRead(Id recipient_id, Id sender_id) {
  run("UPDATE messages SET is_read = 1 WHERE to_user_id = $1 AND from_user_id = $2 AND is_read = 0",
      {pgInt(recipient_id), pgInt(sender_id)});
}

std::vector<Event> PgStorage::schoolEvents(Id school_id) {
  PgResult r = run(std::string(kEventColumns) + "WHERE e.school_id = $1 ORDER BY e.date_from, e.id",
                   {pgInt(school_id)});
  std::vector<Event> list;
  for (int i = 0; i < r.rows(); ++i)
    list.push_back({r.int64(i, 0), r.int64(i, 1), r.text(i, 2),
                    EventData{r.text(i, 3), r.text(i, 4), r.text(i, 5), r.text(i, 6), r.text(i, 7),
                              r.text(i, 8), r.text(i, 9), r.text(i, 10)}});
  return list;
}

// Matching school_id as well keeps a school from changing another's event; such an id gives false,
// like an unknown one. Saving unchanged values still gives true.
bool PgStorage::updateEvent(Id school_id, Id event_id, const EventData& event) {
  return run("UPDATE events SET title = $1, content = $2, location = $3, date_from = $4, date_to = $5, "
             "class_name = $6, time_from = $7, time_to = $8 WHERE id = $9 AND school_id = $10",
             eventValues(school_id, event_id, event))
             .changed() > 0;
}

bool PgStorage::removeEvent(Id school_id, Id event_id) {
  return run("DELETE FROM events WHERE id = $1 AND school_id = $2", {pgInt(event_id), pgInt(school_id)})
             .changed() > 0;
}

}  // namespace lawh::server
