// Storage in one SQLite file (write-ahead log, foreign keys on). One connection serves every thread,
// guarded by a mutex; statements are prepared once and reused.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/storage/sqlite_handle.h"
#include "server/storage/storage.h"

namespace lawh::server {

class SqliteStorage final : public Storage {
 public:
  // create: make the file and its tables when missing; otherwise the file must exist already.
  // Throws StorageError when the file cannot be opened or is not a Lawh database.
  SqliteStorage(const std::string& path, bool create);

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

  // Moves the write-ahead log into the database file and empties it, so a stopped server leaves one
  // complete file behind.
  void checkpoint() override;
  bool healthy() override;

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

  AttemptCount countAttempt(const std::string& key, std::int64_t now_ms, std::int64_t lifetime_ms,
                            AttemptExpiry expiry) override;
  std::optional<AttemptCount> attempts(const std::string& key, std::int64_t now_ms) override;
  void forgetAttempts(const std::string& key) override;
  void forgetExpiredAttempts(std::int64_t now_ms) override;

 private:
  // A cached statement, reset (bindings cleared, read snapshot released) when the handle goes away.
  class Query {
   public:
    explicit Query(Statement& s) : s_(s) {}
    ~Query() { s_.reset(); }
    Statement* operator->() { return &s_; }
    Statement& statement() { return s_; }

   private:
    Statement& s_;
  };

  Query query(const char* sql);
  void insertKid(Id account_id, const KidData& kid, const std::string& now);
  // The account of a one-parameter query of kAccountColumns.
  template <class Key>
  std::optional<Account> accountWhere(const char* sql, const Key& key);

  SqliteDb db_;
  std::mutex mutex_;
  std::unordered_map<const char*, std::unique_ptr<Statement>> statements_;
};

}  // namespace lawh::server
