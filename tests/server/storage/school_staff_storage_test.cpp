// The school console's storage, on whichever database the suite runs (SQLite, or PostgreSQL under
// scripts/with_postgres.sh).
#include <gtest/gtest.h>

#include <thread>

#include "server/storage/open_storage.h"
#include "support/temp_folder.h"
#include "support/test_database.h"

namespace lawh::server::testing {
namespace {

// Leaves the other KidData fields at their defaults; these tests tell children apart by name.
KidData named(const std::string& name) {
  KidData kid;
  kid.name = name;
  return kid;
}

// Members initialise in declaration order and each needs the one before: the folder gives the
// database its path, the storage opens that address, and the schools are rows in the storage.
// Destruction runs in reverse, so the storage goes before the database and folder beneath it.
class SchoolStaffStorage : public ::testing::Test {
 protected:
  TempFolder folder;
  TestDatabase database{folder.file("lawh.db")};
  std::unique_ptr<Storage> storage = openStorage(database.address(), true);
  Id school_a = storage->createSchool("مدرسة النور", "t");
  Id school_b = storage->createSchool("مدرسة الأمل", "t");

  // The account's first child is سارة, so a test that calls this already has one child to enrol.
  // EXPECT does not stop the test: if the account is refused, the id returned is whatever
  // createAccount left, starting from 0.
  Id parent(const std::string& email) {
    Account account;
    account.email = email;
    Id id = 0;
    EXPECT_EQ(storage->createAccount(account, named("سارة"), "t", &id), CreateAccountResult::created);
    return id;
  }
};

TEST_F(SchoolStaffStorage, AStaffEmailIsTakenOnceWhateverItsCase) {
  auto first = storage->addStaff({0, school_a, "Mona@AlNoor.school", "hash", "أ. منى"}, "t");
  ASSERT_TRUE(first);
  // A different school and a different case still collide, so the address is unique across the
  // whole database and not per school.
  EXPECT_FALSE(storage->addStaff({0, school_b, "mona@alnoor.SCHOOL", "other", "x"}, "t"));
  auto found = storage->staffByEmail("MONA@alnoor.school");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, *first);
  EXPECT_EQ(found->school_id, school_a);
  EXPECT_EQ(found->password_hash, "hash");
  // The lookup compares the whole address: a leading part of a stored one finds nobody.
  EXPECT_FALSE(storage->staffByEmail("mona@alnoor"));
}

TEST_F(SchoolStaffStorage, ASessionExpiresALifetimeAfterItsLastUse) {
  Id staff = *storage->addStaff({0, school_a, "mona@alnoor.school", "hash", ""}, "t");
  // The explicit length keeps all three bytes; without it the leading zero byte would end the text
  // and leave it empty. Together with 0xff, which is not valid UTF-8, it checks that hashes are
  // stored as raw bytes.
  const SecretHash session = std::string("\x00\x01\xff", 3);
  storage->addStaffSession(session, staff, 1000);
  // With a lifetime of 100, 1099 is 99 after the session was added, so it is still valid, and this
  // use moves the start of the lifetime to 1099.
  EXPECT_EQ(storage->useStaffSession(session, 1099, 100), staff);
  EXPECT_EQ(storage->useStaffSession(session, 1198, 100), staff) << "renewed at 1099";
  // The last use was at 1198, so 1298 is exactly 100 later: an age equal to the lifetime already
  // counts as expired.
  EXPECT_FALSE(storage->useStaffSession(session, 1298, 100));
  // 1199 is only 1 after the last successful use, so by time alone this would pass. It fails
  // because the refused use before it removed the session.
  EXPECT_FALSE(storage->useStaffSession(session, 1199, 100)) << "expired sessions are deleted";
  storage->addStaffSession(session, staff, 2000);
  storage->revokeStaffSession(session);
  // Only 1 has passed since 2000, so the refusal comes from the revocation and not from expiry.
  EXPECT_FALSE(storage->useStaffSession(session, 2001, 100));
}

// Two server processes over one database: a teacher's pages keep using the session while the other
// instance writes, and no use fails for it.
TEST_F(SchoolStaffStorage, ASessionIsUsedWhileAnotherInstanceWritesTheSameDatabase) {
  Id staff = *storage->addStaff({0, school_a, "mona@alnoor.school", "hash", ""}, "t");
  const SecretHash session = std::string("\x00\x02\xfe", 3);
  storage->addStaffSession(session, staff, 1000);
  // Opened with false because the fixture's storage has already created the database.
  std::unique_ptr<Storage> other = openStorage(database.address(), false);
  std::thread writes([&] {
    // Seven keys take turns, so the writes both insert new counters and update existing ones.
    for (int i = 0; i < 300; ++i)
      other->countAttempt("sign-in\n10.0.0." + std::to_string(i % 7), i, 60000, AttemptExpiry::after_last);
  });
  // An exception is noted here and ends the loop instead of leaving the test, because destroying a
  // thread that has not been joined terminates the program.
  std::string failure;
  for (int i = 0; i < 3000 && failure.empty(); ++i) {
    try {
      // The clock moves on by 1 each turn against a lifetime of 100, so every use has to be
      // recorded: without renewal the session added at 1000 would be refused at 1100, when i is
      // 99.
      EXPECT_EQ(storage->useStaffSession(session, 1001 + i, 100), staff) << i;
    } catch (const StorageError& e) {
      failure = e.what();
    }
  }
  writes.join();
  EXPECT_EQ(failure, "");
}

TEST_F(SchoolStaffStorage, StudentsAreTheSchoolsOwnByClassThenName) {
  Id family = parent("family@gmail.com");
  // The child that parent() created along with the account.
  Id sara = storage->kids(family).front().id;
  Id omar = 0, lina = 0, other = 0;
  storage->addKid(family, named("عمر"), 5, "t", &omar);
  storage->addKid(family, named("لينا"), 5, "t", &lina);
  storage->addKid(family, named("يوسف"), 5, "t", &other);
  // Enrolled in an order that differs from the expected one: عمر comes second here but first in
  // the list, because KG1 sorts before KG2.
  storage->enrol(sara, school_a, "KG2", "t");
  storage->enrol(omar, school_a, "KG1", "t");
  storage->enrol(lina, school_a, "KG2", "t");
  storage->enrol(other, school_b, "KG1", "t");
  std::vector<std::pair<std::string, std::string>> seen;
  for (const auto& s : storage->students(school_a)) {
    EXPECT_EQ(s.parent_id, family);
    seen.emplace_back(s.class_name, s.name);
  }
  EXPECT_EQ(storage->student(school_a, omar)->name, "عمر");
  EXPECT_EQ(storage->student(school_a, omar)->class_name, "KG1");
  // The child exists and has the same parent, but the lookup is bound to the school asked for.
  EXPECT_FALSE(storage->student(school_a, other)) << "a student of another school";
  EXPECT_FALSE(storage->student(school_a, 999999));
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                      {"KG1", "عمر"}, {"KG2", "سارة"}, {"KG2", "لينا"}}));
}

TEST_F(SchoolStaffStorage, AConversationIsTheTwoUsersMessagesOldestFirst) {
  Id family = parent("family@gmail.com");
  Id stranger = parent("stranger@gmail.com");
  // Schools and parents are both named by Id as sender or receiver, so one message record serves
  // both directions.
  storage->addMessage({0, family, school_a, "KG1", "سؤال", "d1", false, false});
  storage->addMessage({0, stranger, school_a, "KG1", "غريب", "d2", false, false});
  storage->addMessage({0, school_a, family, "KG1", "جواب", "d3", false, false});
  storage->addMessage({0, family, school_b, "KG1", "مدرسة أخرى", "d4", false, false});
  std::vector<std::string> texts;
  // The stranger's message shares only the school and the one to school_b shares only the parent;
  // both must be left out, since both ends have to match.
  for (const auto& m : storage->conversation(school_a, family)) texts.push_back(m.content);
  EXPECT_EQ(texts, (std::vector<std::string>{"سؤال", "جواب"}));

  // Keyed by sender and counting only what the school received: its own reply to the family is
  // unread too, but adds nothing here.
  EXPECT_EQ(storage->unreadCounts(school_a), (std::map<Id, int>{{family, 1}, {stranger, 1}}));
  storage->markAllRead(school_a, family);
  EXPECT_EQ(storage->unreadCounts(school_a), (std::map<Id, int>{{stranger, 1}}));
  for (const auto& m : storage->messages(school_a)) {
    // Marking is one-way and for one sender: the school's reply and the stranger's message must
    // both stay unread.
    bool from_family_to_school = m.from_user_id == family && m.to_user_id == school_a;
    EXPECT_EQ(m.read, from_family_to_school) << m.content;
  }
}

TEST_F(SchoolStaffStorage, OnlyTheEventsOwnSchoolChangesOrRemovesIt) {
  Id event = storage->addEvent(school_a, {"رحلة", "", "", "2026-04-02", "", "", "", ""});
  EventData changed{"رحلة إلى الحديقة", "", "الحديقة", "2026-04-03", "", "KG1", "09:00", ""};
  // Both calls name an event that exists, so false means the school did not match. The checks
  // after them confirm that the refused calls left the row as it was.
  EXPECT_FALSE(storage->updateEvent(school_b, event, changed));
  EXPECT_FALSE(storage->removeEvent(school_b, event));
  // ASSERT and not EXPECT, because indexing [0] of an empty list would be undefined behaviour.
  ASSERT_EQ(storage->schoolEvents(school_a).size(), 1u);
  EXPECT_EQ(storage->schoolEvents(school_a)[0].data.title, "رحلة");
  EXPECT_TRUE(storage->schoolEvents(school_b).empty());

  EXPECT_TRUE(storage->updateEvent(school_a, event, changed));
  EXPECT_EQ(storage->schoolEvents(school_a)[0].data.location, "الحديقة");
  // EventData is given no school name; it is filled in from the school that owns the event.
  EXPECT_EQ(storage->schoolEvents(school_a)[0].school_name, "مدرسة النور");
  EXPECT_TRUE(storage->removeEvent(school_a, event));
  EXPECT_TRUE(storage->schoolEvents(school_a).empty());
}

}  // namespace
}  // namespace lawh::server::testing
