// Storage in PostgreSQL, for several lawh-server instances over one database. A pool of connections
// serves the request threads; the schema's migrations are applied at start. Steps that the SQLite
// storage takes in one transaction are one transaction here too, run again on a serialization failure
// or deadlock.
#pragma once

#include <string>

#include "server/storage/pg_pool.h"
#include "server/storage/storage.h"

namespace lawh::server {

class PgStorage final : public Storage {
 public:
  static constexpr int kDefaultConnections = 8;

  // uri: a libpq connection URI (postgresql://user@host:port/db?...). Throws StorageError when the
  // database cannot be reached, is not a Lawh database, or was written by a newer lawh-server.
  explicit PgStorage(const std::string& uri, int connections = kDefaultConnections);

  CreateAccountResult createAccount(const Account& account, const KidData& first_kid, const std::string& now,
                                    Id* account_id) override;
  std::optional<Account> accountByEmail(const std::string& email) override;
  std::optional<Account> accountBySocialId(const std::string& social_id) override;
  std::optional<Account> account(Id account_id) override;

  void addToken(const SecretHash& token_hash, Id account_id, const std::string& now,
                std::int64_t now_seconds) override;
  std::optional<Id> useToken(const SecretHash& token_hash, std::int64_t now_seconds,
                             std::int64_t lifetime_seconds) override;
  void revokeToken(const SecretHash& token_hash) override;
  std::optional<Id> accountForToken(const SecretHash& token_hash) override;

  void setActivationCode(Id account_id, const SecretHash& code_hash, const std::string& now) override;
  std::optional<SecretHash> activationCode(Id account_id) override;
  void activate(Id account_id) override;

  void setResetCode(Id account_id, const SecretHash& code_hash, long long expires_at) override;
  bool resetPassword(const SecretHash& code_hash, const std::string& new_password_hash,
                     long long now) override;

  std::vector<Kid> kids(Id account_id) override;
  AddKidResult addKid(Id account_id, const KidData& kid, std::size_t max_kids, const std::string& now,
                      Id* kid_id) override;
  std::optional<Id> kidAccount(Id kid_id) override;

  void seedContent(const std::vector<ContentItem>& items) override;
  std::vector<ContentItem> content(ContentKind kind) override;
  std::optional<ContentItem> contentItem(Id content_id) override;

  void setProgress(Id kid_id, Id content_id, int progress, const std::string& now) override;
  std::vector<ProgressEntry> progress(Id kid_id) override;

  Id createSchool(const std::string& name, const std::string& now) override;
  std::optional<std::string> schoolName(Id school_id) override;
  void enrol(Id kid_id, Id school_id, const std::string& class_name, const std::string& now) override;
  std::optional<Enrolment> enrolment(Id kid_id) override;
  std::vector<Enrolment> enrolments(Id account_id) override;

  Id addMessage(const Message& message) override;
  std::vector<Message> messages(Id user_id) override;
  bool markRead(Id message_id, Id recipient_id) override;

  Id addNotification(const Notification& notification) override;
  std::vector<Notification> unreadNotifications(Id user_id) override;
  Id addEvent(Id school_id, const EventData& event) override;
  std::vector<Event> events(Id account_id) override;

  AttemptCount countAttempt(const std::string& key, std::int64_t now_ms, std::int64_t lifetime_ms,
                            AttemptExpiry expiry) override;
  std::optional<AttemptCount> attempts(const std::string& key, std::int64_t now_ms) override;
  void forgetAttempts(const std::string& key) override;
  void forgetExpiredAttempts(std::int64_t now_ms) override;
  // The school's staff and the console's sessions.
  std::optional<Id> addStaff(const StaffMember& staff, const std::string& now) override;
  std::optional<StaffMember> staffByEmail(const std::string& email) override;
  std::optional<StaffMember> staffMember(Id staff_id) override;
  std::vector<StaffMember> staffOf(Id school_id) override;
  void removeStaff(Id staff_id) override;
  void addStaffSession(const SecretHash& session_hash, Id staff_id, std::int64_t now_seconds) override;
  std::optional<Id> useStaffSession(const SecretHash& session_hash, std::int64_t now_seconds,
                                    std::int64_t lifetime_seconds) override;
  void revokeStaffSession(const SecretHash& session_hash) override;
  void setStaffPassword(Id staff_id, const std::string& password_hash) override;
  std::vector<Student> students(Id school_id) override;
  std::optional<Student> student(Id school_id, Id kid_id) override;
  std::vector<Message> conversation(Id user_id, Id other_id) override;
  std::map<Id, int> unreadCounts(Id recipient_id) override;
  void markAllRead(Id recipient_id, Id sender_id) override;
  std::vector<Event> schoolEvents(Id school_id) override;
  bool updateEvent(Id school_id, Id event_id, const EventData& event) override;
  bool removeEvent(Id school_id, Id event_id) override;
  bool healthy() override;
  std::optional<PoolUse> poolUse() override { return pool_.use(); }

 private:
  // One statement on a borrowed connection, outside any transaction.
  PgResult run(const std::string& sql, const std::vector<PgValue>& values = {});
  // work(connection) inside BEGIN ... COMMIT, run again (up to a few times) when PostgreSQL reports a
  // serialization failure or deadlock.
  template <class Work>
  auto transaction(Work work);
  std::optional<Account> accountWhere(const std::string& condition, PgValue key);

  PgPool pool_;
};

}  // namespace lawh::server
