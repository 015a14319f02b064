// The account server's storage: a small interface so another database can take SQLite's place.
//
// Every operation is atomic: it either happens whole or not at all. Implementations are safe to call
// from many request threads at once. Ids are the storage's own row ids (parents and schools share one
// id space, so a message's sender id tells a parent from a school). Texts are UTF-8, kept verbatim.
// Failures of the database itself throw StorageError.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lawh::server {

using Id = std::int64_t;

struct StorageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A hash of a secret (token, code); never the secret itself.
using SecretHash = std::string;

struct Account {
  Id id = 0;
  std::string email;          // empty for an account made by a social sign-up
  std::string password_hash;  // argon2id string; empty when there is no password
  std::string social_id;
  std::string first_name;
  std::string last_name;
  std::string title;
  std::string gender;
  bool active = false;  // true once the e-mail was confirmed by its activation code
};

struct KidData {
  std::string name;
  std::string father_name;
  std::string mother_name;
  std::string last_name;
  std::string gender;
  std::string age;
  std::string level;
  std::string class_name;
  std::string telephone;
  std::string mobile;
};

struct Kid {
  Id id = 0;
  Id account_id = 0;
  KidData data;
};

enum class ContentKind { letter, number, shape, paint };

// "letter", "number", "shape", "paint": the kind's name in storage and in the seed file.
inline const char* contentKindName(ContentKind kind) {
  switch (kind) {
    case ContentKind::letter:
      return "letter";
    case ContentKind::number:
      return "number";
    case ContentKind::shape:
      return "shape";
    case ContentKind::paint:
      return "paint";
  }
  return "letter";
}

inline std::optional<ContentKind> contentKindFromName(const std::string& name) {
  for (ContentKind kind : {ContentKind::letter, ContentKind::number, ContentKind::shape, ContentKind::paint})
    if (name == contentKindName(kind)) return kind;
  return std::nullopt;
}

struct ContentItem {
  Id id = 0;
  ContentKind kind = ContentKind::letter;
  int position = 0;  // 0-based place in its list: the activity's level order
  std::string title;
  std::string symbol;
  std::string note;
};

// One child's latest progress on one piece of content.
struct ProgressEntry {
  Id content_id = 0;
  int progress = 0;
};

struct Enrolment {
  Id kid_id = 0;
  Id school_id = 0;
  std::string school_name;
  std::string class_name;
};

struct Message {
  Id id = 0;
  Id from_user_id = 0;
  Id to_user_id = 0;
  std::string kid_class_id;
  std::string content;
  std::string date;
  bool read = false;
  bool trash = false;
};

struct Notification {
  Id id = 0;
  Id school_id = 0;
  std::string school_name;
  Id to_user_id = 0;
  std::string content;
  std::string date;
  bool read = false;
};

struct EventData {
  std::string title;
  std::string content;
  std::string location;
  std::string date_from;
  std::string date_to;
  std::string class_name;  // empty: for every class of the school
  std::string time_from;
  std::string time_to;
};

struct Event {
  Id id = 0;
  Id school_id = 0;
  std::string school_name;
  EventData data;
};

// Attempts counted under one key for the limits on guessing and floods (times in milliseconds since
// the epoch).
struct AttemptCount {
  int count = 0;
  std::int64_t first_ms = 0;  // the attempt that began the count
  std::int64_t last_ms = 0;   // the latest one
};

// When a count is forgotten: a fixed time after its first attempt (a window), or after its latest (a
// streak that quiet time ends).
enum class AttemptExpiry { after_first, after_last };

// A connection pool's use at one moment, and since it opened.
struct PoolUse {
  int size = 0;
  int in_use = 0;
  int waiting = 0;          // borrowers waiting for a free connection
  std::uint64_t waits = 0;  // borrows that had to wait
};

// A teacher or other member of a school's staff, who signs in to the school's web console.
struct StaffMember {
  Id id = 0;
  Id school_id = 0;
  std::string email;          // unique without regard to case
  std::string password_hash;  // argon2id string
  std::string name;
};

// A child enrolled at a school, as the school's staff see it.
struct Student {
  Id kid_id = 0;
  Id parent_id = 0;  // the account that registered the child
  std::string name;
  std::string last_name;
  std::string class_name;
};

enum class CreateAccountResult { created, email_taken, social_id_taken };
enum class AddKidResult { added, limit_reached };

class Storage {
 public:
  virtual ~Storage() = default;

  // Accounts. The first child is created with the account, in the same step.
  virtual CreateAccountResult createAccount(const Account& account, const KidData& first_kid,
                                            const std::string& now, Id* account_id) = 0;
  virtual std::optional<Account> accountByEmail(const std::string& email) = 0;  // case-insensitive
  virtual std::optional<Account> accountBySocialId(const std::string& social_id) = 0;
  virtual std::optional<Account> account(Id account_id) = 0;

  // Sign-in tokens, by hash. A token lives for a lifetime from its last use (times in Unix seconds).
  virtual void addToken(const SecretHash& token_hash, Id account_id, const std::string& now,
                        std::int64_t now_seconds) = 0;
  virtual std::optional<Id> accountForToken(const SecretHash& token_hash) = 0;
  // The token's account, its lifetime renewed; a token unused for `lifetime_seconds` is deleted instead.
  virtual std::optional<Id> useToken(const SecretHash& token_hash, std::int64_t now_seconds,
                                     std::int64_t lifetime_seconds) = 0;
  // Signing out: the token opens nothing any more.
  virtual void revokeToken(const SecretHash& token_hash) = 0;

  // Activation: one code per account; activating marks the account active and drops its code.
  virtual void setActivationCode(Id account_id, const SecretHash& code_hash, const std::string& now) = 0;
  virtual std::optional<SecretHash> activationCode(Id account_id) = 0;
  virtual void activate(Id account_id) = 0;

  // Password reset: one pending code per account (a new one replaces the old); a code is used once,
  // before its expiry (seconds since the epoch). Returns false for an unknown, used or expired code.
  virtual void setResetCode(Id account_id, const SecretHash& code_hash, long long expires_at) = 0;
  virtual bool resetPassword(const SecretHash& code_hash, const std::string& new_password_hash,
                             long long now) = 0;

  // Children, in the order they were added.
  virtual std::vector<Kid> kids(Id account_id) = 0;
  virtual AddKidResult addKid(Id account_id, const KidData& kid, std::size_t max_kids, const std::string& now,
                              Id* kid_id) = 0;
  virtual std::optional<Id> kidAccount(Id kid_id) = 0;

  // Content: seeding fills an empty catalogue and leaves a filled one alone.
  virtual void seedContent(const std::vector<ContentItem>& items) = 0;
  virtual std::vector<ContentItem> content(ContentKind kind) = 0;  // in position order
  virtual std::optional<ContentItem> contentItem(Id content_id) = 0;

  // Progress: the highest value posted per child and content is kept, so that a repeated or late post
  // never lowers it (updated_at is the time it was last raised).
  virtual void setProgress(Id kid_id, Id content_id, int progress, const std::string& now) = 0;
  virtual std::vector<ProgressEntry> progress(Id kid_id) = 0;

  // Schools (the school side's administration).
  virtual Id createSchool(const std::string& name, const std::string& now) = 0;
  virtual std::optional<std::string> schoolName(Id school_id) = 0;
  virtual void enrol(Id kid_id, Id school_id, const std::string& class_name, const std::string& now) = 0;
  virtual std::optional<Enrolment> enrolment(Id kid_id) = 0;
  virtual std::vector<Enrolment> enrolments(Id account_id) = 0;  // first enrolled first

  // The school's staff and their console sessions (by hash; a session lives for a lifetime from its
  // last use, in Unix seconds). Adding returns no id when the e-mail is taken.
  virtual std::optional<Id> addStaff(const StaffMember& staff, const std::string& now) = 0;
  virtual std::optional<StaffMember> staffByEmail(const std::string& email) = 0;  // case-insensitive
  virtual std::optional<StaffMember> staffMember(Id staff_id) = 0;
  virtual std::vector<StaffMember> staffOf(Id school_id) = 0;  // by e-mail
  // Removes the account and, with it, its sessions.
  virtual void removeStaff(Id staff_id) = 0;
  virtual void addStaffSession(const SecretHash& session_hash, Id staff_id, std::int64_t now_seconds) = 0;
  // The session's staff member, its lifetime renewed; a session unused that long is deleted instead.
  virtual std::optional<Id> useStaffSession(const SecretHash& session_hash, std::int64_t now_seconds,
                                            std::int64_t lifetime_seconds) = 0;
  virtual void revokeStaffSession(const SecretHash& session_hash) = 0;
  // A new password hash; every session of that staff member ends with the old password.
  virtual void setStaffPassword(Id staff_id, const std::string& password_hash) = 0;
  // The school's students, by class and then name.
  virtual std::vector<Student> students(Id school_id) = 0;
  // One student of the school; none for a child of another school, or no child at all.
  virtual std::optional<Student> student(Id school_id, Id kid_id) = 0;

  // Messages between a parent and a school. Listing gives what the user sent or received, newest
  // first; marking read works only for the message's recipient.
  virtual Id addMessage(const Message& message) = 0;
  virtual std::vector<Message> messages(Id user_id) = 0;
  virtual bool markRead(Id message_id, Id recipient_id) = 0;
  // The messages between two users both ways, oldest first.
  virtual std::vector<Message> conversation(Id user_id, Id other_id) = 0;
  // How many unread messages the recipient has from each sender (senders with none are left out).
  virtual std::map<Id, int> unreadCounts(Id recipient_id) = 0;
  // Marks every message from sender to recipient read.
  virtual void markAllRead(Id recipient_id, Id sender_id) = 0;

  // Notifications and events of schools.
  virtual Id addNotification(const Notification& notification) = 0;
  virtual std::vector<Notification> unreadNotifications(Id user_id) = 0;  // newest first
  virtual Id addEvent(Id school_id, const EventData& event) = 0;
  // Events of the schools the account's children attend, for their classes or for every class.
  virtual std::vector<Event> events(Id account_id) = 0;
  // One school's own events, by date; changing or removing works only on that school's events.
  virtual std::vector<Event> schoolEvents(Id school_id) = 0;
  virtual bool updateEvent(Id school_id, Id event_id, const EventData& event) = 0;
  virtual bool removeEvent(Id school_id, Id event_id) = 0;

  // Attempt counts, shared by every instance over the database; counting is atomic across them. A
  // count lives lifetime_ms after its first or latest attempt (expiry); the next attempt after that
  // begins a new count.
  virtual AttemptCount countAttempt(const std::string& key, std::int64_t now_ms, std::int64_t lifetime_ms,
                                    AttemptExpiry expiry) = 0;
  // The count under key still live at now_ms, if any.
  virtual std::optional<AttemptCount> attempts(const std::string& key, std::int64_t now_ms) = 0;
  virtual void forgetAttempts(const std::string& key) = 0;
  // Deletes every count that has ended by now_ms.
  virtual void forgetExpiredAttempts(std::int64_t now_ms) = 0;

  // True when the database answers a trivial query; never throws.
  virtual bool healthy() = 0;

  // The connection pool's use, for a storage that has a pool.
  virtual std::optional<PoolUse> poolUse() { return std::nullopt; }

  // Called once the server has stopped: leaves everything written in the database's own files.
  virtual void checkpoint() {}
};

}  // namespace lawh::server
