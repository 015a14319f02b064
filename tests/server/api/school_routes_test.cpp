/*
 * Covers what a parent sees of the child's school: messages both ways, unread notifications and
 * events. The school's side is written straight into storage, while the parent reads and writes
 * over HTTP with the family's token. The fixture creates a school and enrols the child in class
 * KG1 before each test; that enrolment decides which school a parent's message goes to and which
 * events are listed. Ids, read marks and dates are compared as text, the form in which the answers
 * carry them.
 */
#include <gtest/gtest.h>

#include "account/records/message_records.h"
#include "account/records/notification_records.h"
#include "account/records/sign_records.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

using records::MessageList;

// Has to equal the time at which the test server's clock starts, because a message posted over
// HTTP is stamped by that clock and compared with this value.
constexpr const char* kNow = "2026-03-05 14:30:00";

class SchoolRoutes : public ::testing::Test {
 protected:
  TestServer server;
  // These members build on each other: the family needs the server, and user_id needs the family's
  // token. Keep the order of declaration.
  Family family = makeFamily(server, "student.parent@gmail.com");
  Id school = server.storage().createSchool("مدرسة النور", kNow);
  Id user_id = server.client().get("/api/userinfo/", family.token).as<records::UserInfoAnswer>().user_id;

  // Only this family's child is enrolled. Families that a test makes itself have no school.
  void SetUp() override { server.storage().enrol(family.kid_id, school, "KG1", kNow); }

  // Goes past the HTTP API, as the school's messages are written to storage directly. The returned
  // id is what setRead needs.
  Id schoolWrites(const std::string& text, Id to) {
    Message m;
    m.from_user_id = school;
    m.to_user_id = to;
    m.kid_class_id = "KG1";
    m.content = text;
    m.date = kNow;
    return server.storage().addMessage(m);
  }
  MessageList messages(const std::string& token) {
    return server.client().get("/api/get_message_list/", token).as<MessageList>();
  }
  Answer setRead(Id message_id, const std::string& token) {
    // As the app sends it: a form body labelled "Application/json".
    return server.client().send("POST", "/api/set_read_message/", "message_id=" + std::to_string(message_id),
                                "Application/json", token);
  }
};

TEST_F(SchoolRoutes, MessagesListBothWaysNewestFirstWithTextIdsAndIsShow) {
  // Written first, so it has to come second in the list. Both messages carry the same second, so
  // the date alone cannot put them in order.
  schoolWrites("مرحباً بكم", user_id);
  auto sent =
      server.client().post("/api/api_add_new_message/",
                           records::toForm(records::NewMessageForm{"شكراً لكم\nمع التحية"}), family.token);
  ASSERT_EQ(sent.status, 200);

  auto answer = server.client().get("/api/get_message_list/", family.token);
  // Checked on the raw JSON, where an id sent as a number would show.
  EXPECT_TRUE(answer.json()["messages_list"][0]["id"].is_string());
  auto list = answer.as<MessageList>();
  EXPECT_EQ(list.status, 1);
  ASSERT_EQ(list.messages_list.size(), 2u);
  const auto& mine = list.messages_list[0];
  EXPECT_EQ(mine.content, "شكراً لكم\nمع التحية");
  EXPECT_EQ(mine.from_user_id, std::to_string(user_id));
  // The form names no recipient: the server finds the school through the enrolled child.
  EXPECT_EQ(mine.to_user_id, std::to_string(school));
  EXPECT_EQ(mine.date, kNow);  // the server's clock, "YYYY-MM-DD HH:MM:SS"
  const auto& theirs = list.messages_list[1];
  EXPECT_EQ(theirs.from_user_id, std::to_string(school));
  // The mark is the word "False" as text, not a JSON boolean.
  EXPECT_EQ(theirs.isShow, "False");
  EXPECT_EQ(theirs.kid_class_id, "KG1");
}

TEST_F(SchoolRoutes, TheLongestMessageOf2000ArabicLettersFitsTheBodyLimit) {
  std::string longest;
  // The letter is two bytes in UTF-8 and each byte becomes three characters, as in %D8%B9. The
  // text alone is therefore 2000 * 6 = 12000 bytes of the body, which a limit reckoned in letters
  // would refuse.
  for (int i = 0; i < 2000; ++i) longest += "ع";  // six bytes once %-encoded
  auto sent = server.client().post("/api/api_add_new_message/",
                                   records::toForm(records::NewMessageForm{longest}), family.token);
  EXPECT_EQ(sent.status, 200) << sent.body;
  // Comparing the full text also rules out a message that was accepted but cut short.
  EXPECT_EQ(messages(family.token).messages_list.at(0).content, longest);
}

TEST_F(SchoolRoutes, SetReadMarksAMessageReadForItsRecipientOnly) {
  Family other = makeFamily(server, "other.parent@gmail.com");
  Id other_user = server.client().get("/api/userinfo/", other.token).as<records::UserInfoAnswer>().user_id;
  Id to_me = schoolWrites("لك", user_id);
  Id to_other = schoolWrites("لغيرك", other_user);

  // The foreign message is tried first. Its mark is read below with the other parent's token, to
  // show that the refusal changed nothing.
  EXPECT_EQ(setRead(to_other, family.token).status, 403);
  EXPECT_EQ(setRead(to_me, family.token).status, 200);
  EXPECT_EQ(messages(family.token).messages_list[0].isShow, "True");
  EXPECT_EQ(messages(other.token).messages_list[0].isShow, "False");
  EXPECT_EQ(messages(other.token).messages_list.size(), 1u);  // nothing of the first family's
}

TEST_F(SchoolRoutes, AParentWithoutAStudentCannotWriteToASchool) {
  Family other = makeFamily(server, "no.school@gmail.com");
  auto answer = server.client().post("/api/api_add_new_message/",
                                     records::toForm(records::NewMessageForm{"hello"}), other.token);
  // The parent is signed in, so the answer is 403 and not 401: the token is fine, but there is no
  // school to write to.
  EXPECT_EQ(answer.status, 403);
  EXPECT_EQ(answer.json()["status"], 0);
  EXPECT_TRUE(messages(other.token).messages_list.empty());
}

TEST_F(SchoolRoutes, UnreadNotificationsOfTheParentNewestFirst) {
  Family other = makeFamily(server, "quiet.parent@gmail.com");
  // All three get the same date, so newest first has to follow the order in which they were added.
  for (const char* text : {"الأولى", "الثانية", "الثالثة"}) {
    Notification n;
    n.school_id = school;
    n.to_user_id = user_id;
    n.content = text;
    n.date = kNow;
    server.storage().addNotification(n);
  }
  auto answer = server.client().get("/api/unread_notfications/", family.token);
  auto list = answer.as<records::NotificationList>();
  EXPECT_EQ(list.status, 1);
  ASSERT_EQ(list.notifcations.size(), 3u);
  EXPECT_EQ(list.notifcations[0].content, "الثالثة");
  // The notification was stored with the school's id; the answer gives the school's name instead.
  EXPECT_EQ(list.notifcations[0].source, "مدرسة النور");
  EXPECT_EQ(list.notifcations[0].read, "False");
  // The second parent shows that the list is chosen by recipient and not handed to everyone.
  EXPECT_TRUE(server.client()
                  .get("/api/unread_notfications/", other.token)
                  .as<records::NotificationList>()
                  .notifcations.empty());
}

TEST_F(SchoolRoutes, EventsOfTheChildsSchoolForItsClassOrForAll) {
  // An empty class makes this an event for the whole school. Of the four events added here, this
  // one and the KG1 one should be listed; the others belong to another class and to another
  // school.
  server.storage().addEvent(
      school, {"رحلة", "إلى الحديقة", "الحديقة", "2026-04-01", "2026-04-01", "", "09:00", "12:00"});
  server.storage().addEvent(
      school, {"حفل", "حفل الصف", "القاعة", "2026-04-02", "2026-04-02", "KG1", "10:00", "11:00"});
  server.storage().addEvent(
      school, {"اجتماع", "صف آخر", "القاعة", "2026-04-03", "2026-04-03", "KG2", "10:00", "11:00"});
  // Its event has no class either, so only the school can keep it out of the list.
  Id other_school = server.storage().createSchool("مدرسة أخرى", kNow);
  server.storage().addEvent(other_school, {"غريب", "", "", "2026-04-04", "2026-04-04", "", "", ""});

  auto answer = server.client().get("/api/get_all_event/", family.token);
  EXPECT_TRUE(answer.json()["events"][0]["pk"].is_string());
  auto events = answer.as<records::EventList>().events;
  ASSERT_EQ(events.size(), 2u);
  // The events are expected in the order they were added, which here is also the order of their
  // dates.
  EXPECT_EQ(events[0].fields.Title, "رحلة");
  EXPECT_EQ(events[0].fields.school, "مدرسة النور");
  EXPECT_EQ(events[0].fields.time_from, "09:00");
  EXPECT_EQ(events[1].fields.Title, "حفل");
  EXPECT_EQ(events[1].fields.className, "KG1");
}

}  // namespace
}  // namespace lawh::server::testing
