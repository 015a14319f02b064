// What the console's pages do with the school's data, as the app's calls then see it.
#include <gtest/gtest.h>

#include "account/records/message_records.h"
#include "account/records/notification_records.h"
#include "school_console_fixture.h"

namespace lawh::server::testing {
namespace {

// Actions go through the console or the app's own calls, and results are mostly read from the
// other side, so these tests hold both to the same data.
class ConsolePages : public SchoolConsoleTest {
 protected:
  std::string kid_a = std::to_string(family_a.kid_id);

  // A failed ASSERT leaves only this helper, not the calling test, though the test is still marked
  // as failed.
  void parentWrites(const std::string& text) {
    ASSERT_EQ(
        server.client().post("/api/api_add_new_message/", {{"content_message", text}}, family_a.token).status,
        200);
  }
  // Another child of family A, enrolled at school A in class_name.
  Id enrolSibling(const std::string& name, const std::string& class_name) {
    // Goes straight to storage, so a name or class can hold any text a test needs, markup and
    // formulas included. The child has the same parent as family A's first one.
    KidData kid;
    kid.name = name;
    kid.father_name = "x";
    Id kid_id = 0;
    EXPECT_EQ(server.storage().addKid(parentOf(family_a), kid, 3, "now", &kid_id), AddKidResult::added);
    server.storage().enrol(kid_id, school_a, class_name, "now");
    return kid_id;
  }
  void appPosts(int content_id, int progress) {
    ASSERT_EQ(server.client()
                  .post("/api/update-student-progress/",
                        {{"student-id", kid_a},
                         {"content-id", std::to_string(content_id)},
                         {"progress", std::to_string(progress)}},
                        family_a.token)
                  .status,
              200);
  }
};

TEST_F(ConsolePages, EveryOutsideTextIsEscaped) {
  // The name tries to open a script element, while the class name first closes a quoted attribute
  // and its tag, so both text and attribute positions are tried.
  const Id kid_id = enrolSibling("<script>alert(1)</script>", "KG1\"><b>");
  parentWrites("<img src=x onerror=alert(1)>");
  ConsoleVisitor v = teacher();
  for (const std::string& path :
       {std::string("/school/"), "/school/student/?id=" + std::to_string(kid_id),
        "/school/messages/?kid=" + std::to_string(kid_id), std::string("/school/notifications/"),
        std::string("/school/?q=%3Cscript%3E")}) {
    PageAnswer page = v.get(path);
    // The page must really open, since the searches below would also find nothing in an error
    // page.
    ASSERT_EQ(page.status, 200) << path;
    EXPECT_EQ(page.body.find("<script>alert"), std::string::npos) << path;
    EXPECT_EQ(page.body.find("<img"), std::string::npos) << path;
    EXPECT_EQ(page.body.find("\"><b>"), std::string::npos) << path;
  }
}

TEST_F(ConsolePages, TheStudentsListFindsAChildByNameOrClass) {
  const Id omar_id = enrolSibling("عمر", "KG2");
  ConsoleVisitor v = teacher();
  struct Case {
    const char* query;
    bool shows_a;
    bool shows_other;
  };
  // The closing quote is part of the search, so child 1 is not taken for child 12.
  const std::string link_a = "/school/student/?id=" + kid_a + "\"";
  const std::string link_other = "/school/student/?id=" + std::to_string(omar_id) + "\"";
  // The last query searches for the first child's name in the other class. Neither child shows, so
  // name and class must both match.
  for (auto c : {Case{"", true, true}, Case{"?class=KG1", true, false}, Case{"?class=KG2", false, true},
                 Case{"?q=%D8%B3%D8%A7%D8%B1%D8%A9&class=KG2", false, false}}) {
    PageAnswer page = v.get(std::string("/school/") + c.query);
    ASSERT_EQ(page.status, 200);
    EXPECT_EQ(page.body.find(link_a) != std::string::npos, c.shows_a) << c.query;
    EXPECT_EQ(page.body.find(link_other) != std::string::npos, c.shows_other) << c.query;
    EXPECT_EQ(page.body.find("يوسف"), std::string::npos) << "school B's student never shows";
  }
}

TEST_F(ConsolePages, TheProgressIsTheValuesTheAppsProfileShows) {
  appPosts(11, 100);  // the first letter, finished
  appPosts(12, 40);   // the second, at stage two
  appPosts(51, 20);   // the first digit, at stage one
  ConsoleVisitor v = teacher();
  auto data = nlohmann::json::parse(v.get("/school/progress/?id=" + kid_a).body);
  auto app =
      server.client().post("/api/get_student_all_progress/", {{"student_id", kid_a}}, family_a.token).json();
  // The console's figures are compared with the app's own answer for each kind, so the two
  // calculations cannot drift apart unnoticed.
  for (const char* kind : {"letters", "numbers", "shapes", "puzzles"})
    EXPECT_DOUBLE_EQ(data[kind].get<double>(), app[std::string(kind) + "_performance"].get<double>()) << kind;
  // The average runs over all 28 letters, with untouched ones counting as 0: (100 + 40) / 28 = 5.
  EXPECT_DOUBLE_EQ(data["letters"].get<double>(), 5.0);
  ASSERT_EQ(data["letter_values"].size(), 28u);
  // Values stand in level order, so content 11 is at index 0 and content 12 at index 1. A letter
  // never posted is 0 rather than left out.
  EXPECT_EQ(data["letter_values"][0], 100);
  EXPECT_EQ(data["letter_values"][1], 40);
  EXPECT_EQ(data["letter_values"][2], 0);
  EXPECT_EQ(data["number_values"][0], 20);
  PageAnswer page = v.get("/school/student/?id=" + kid_a);
  EXPECT_NE(page.body.find("id=\"letters\" max=\"100\" value=\"5\""), std::string::npos);
}

TEST_F(ConsolePages, TheConversationShowsBothSidesAndEachSidesReadState) {
  parentWrites("متى الرحلة؟");
  ConsoleVisitor v = teacher();
  // The badge on the students page signals an unread message from a parent. It is gone at the end
  // of this part, once the conversation has been opened.
  EXPECT_NE(v.get("/school/").body.find("class=\"badge\""), std::string::npos);
  // Opening the conversation marks the parent's message as read, yet this first view still shows
  // it as unread. The state must therefore be taken before the marking.
  PageAnswer first = v.get("/school/messages/?kid=" + kid_a);
  EXPECT_NE(first.body.find("parent unread"), std::string::npos);
  ASSERT_EQ(v.submit("/school/messages/", {{"kid", kid_a}, {"content", "يوم الخميس"}}).status, 303);
  PageAnswer again = v.get("/school/messages/?kid=" + kid_a);
  EXPECT_EQ(again.body.find("parent unread"), std::string::npos)
      << "opened once, the parent's message is read";
  // The school's own message now shows the text for not yet read by the parent.
  EXPECT_NE(again.body.find("لم يقرأها بعد"), std::string::npos);
  EXPECT_EQ(v.get("/school/").body.find("class=\"badge\""), std::string::npos);

  auto list = server.client().get("/api/get_message_list/", family_a.token).as<records::MessageList>();
  ASSERT_EQ(list.messages_list.size(), 2u);
  // The app's list has the newest message first, so index 0 is the school's answer.
  const auto& answer = list.messages_list[0];
  EXPECT_EQ(answer.content, "يوم الخميس");
  EXPECT_EQ(answer.from_user_id, std::to_string(school_a));
  EXPECT_EQ(answer.isShow, "False") << "the school's reading does not mark the parent's side";
  EXPECT_EQ(answer.kid_class_id, "KG1");
  ASSERT_EQ(
      server.client().post("/api/set_read_message/", {{"message_id", answer.id}}, family_a.token).status,
      200);
  // Only the app's own call changes the parent's side, and the console then shows the message as
  // read by the parent.
  EXPECT_NE(v.get("/school/messages/?kid=" + kid_a).body.find("قرأها ولي الأمر"), std::string::npos);
}

TEST_F(ConsolePages, ANotificationToAllReachesEachParentOnce) {
  // Family A now has two enrolled children, so sending once per child instead of once per parent
  // would give two notifications.
  enrolSibling("ليلى", "KG2");
  // A family with no enrolment at any school must not be reached by a message to all.
  Family outsider = makeFamily(server, "not.a.student@gmail.com");
  ConsoleVisitor v = teacher();
  v.get("/school/notifications/");
  PageAnswer sent = v.submit("/school/notifications/", {{"to", "all"}, {"content", "غداً عطلة"}});
  EXPECT_EQ(sent.header("Location"), "/school/notifications/?sent=1");
  auto unread = [&](const Family& f) {
    return server.client()
        .get("/api/unread_notfications/", f.token)
        .as<records::NotificationList>()
        .notifcations;
  };
  ASSERT_EQ(unread(family_a).size(), 1u);
  EXPECT_EQ(unread(family_a)[0].content, "غداً عطلة");
  EXPECT_TRUE(unread(family_b).empty());
  EXPECT_TRUE(unread(outsider).empty());
  // A message to one child goes to that child's parent. The count becomes 2 because fetching the
  // unread list does not mark anything as read.
  EXPECT_EQ(v.submit("/school/notifications/", {{"to", kid_a}, {"content", "لسارة"}}).status, 303);
  EXPECT_EQ(unread(family_a).size(), 2u);
}

TEST_F(ConsolePages, EventsAreAddedEditedAndRemovedAsTheAppDownloadsThem) {
  ConsoleVisitor v = teacher();
  v.get("/school/events/");
  ASSERT_EQ(v.submit("/school/events/", {{"title", "رحلة"},
                                         {"location", "الحديقة"},
                                         {"date_from", "2026-04-02"},
                                         {"time_from", "09:30"},
                                         {"class_name", "KG1"}})
                .status,
            303);
  // Downloads afresh at every call, so each check sees the state after the latest form.
  auto events = [&] { return server.client().get("/api/get_all_event/", family_a.token).json()["events"]; };
  ASSERT_EQ(events().size(), 1u);
  std::string id = events()[0]["pk"];
  EXPECT_EQ(events()[0]["fields"]["Title"], "رحلة");
  EXPECT_EQ(events()[0]["fields"]["className"], "KG1");
  // The edit leaves out class_name on purpose. Saving replaces the whole event, so a field that is
  // not sent ends up empty and does not keep its old value.
  ASSERT_EQ(
      v.submit("/school/event/", {{"id", id}, {"title", "رحلة إلى الحديقة"}, {"date_from", "2026-04-03"}})
          .status,
      303);
  EXPECT_EQ(events()[0]["fields"]["Title"], "رحلة إلى الحديقة");
  EXPECT_EQ(events()[0]["fields"]["date_from"], "2026-04-03");
  EXPECT_EQ(events()[0]["fields"]["className"], "") << "the edit form holds every field";
  ASSERT_EQ(v.submit("/school/events/remove/", {{"id", id}}).status, 303);
  EXPECT_TRUE(events().empty());
}

TEST_F(ConsolePages, AnEventWithAMalformedDateOrTimeIsRefused) {
  ConsoleVisitor v = teacher();
  v.get("/school/events/");
  struct Case {
    records::FormFields fields;
  };
  // In order: a title of only spaces, a date in another format, month 13, hour 25, and an end one
  // day before the start. The last one has two valid dates and fails only when they are compared.
  for (const auto& fields : std::vector<records::FormFields>{
           {{"title", " "}},
           {{"title", "x"}, {"date_from", "02/04/2026"}},
           {{"title", "x"}, {"date_from", "2026-13-01"}},
           {{"title", "x"}, {"time_from", "25:00"}},
           {{"title", "x"}, {"date_from", "2026-04-02"}, {"date_to", "2026-04-01"}}}) {
    EXPECT_EQ(v.submit("/school/events/", fields).status, 400) << fields.back().second;
  }
  // No refused form may leave a partly filled event behind.
  EXPECT_TRUE(server.storage().schoolEvents(school_a).empty());
}

TEST_F(ConsolePages, TheClassExportHoldsTheClassesStudentsAndDefusesFormulas) {
  enrolSibling("=HYPERLINK(\"http://x\",\"y\")", "KG2");
  appPosts(11, 100);
  ConsoleVisitor v = teacher();

  PageAnswer kg1 = v.get("/school/export/?class=KG1");
  ASSERT_EQ(kg1.status, 200);
  EXPECT_EQ(kg1.header("Content-Type"), "text/csv; charset=utf-8");
  EXPECT_EQ(kg1.header("Content-Disposition"), "attachment; filename=\"progressKG1.csv\"");
  // One finished letter out of 28 gives 100 / 28 = 3.571, written as 3.57. The later 100 is that
  // letter's own value.
  EXPECT_NE(kg1.body.find("سارة,علي,KG1,3.57,0,0,0,100,0"), std::string::npos) << kg1.body;
  EXPECT_EQ(kg1.body.find("HYPERLINK"), std::string::npos);
  EXPECT_EQ(kg1.body.find("يوسف"), std::string::npos);

  PageAnswer all = v.get("/school/export/");
  // Two steps show here: an apostrophe goes in front so a spreadsheet takes the cell as text, then
  // the field is quoted and its inner quotes doubled. Without a class the export covers all
  // classes, but still only this school's.
  EXPECT_NE(all.body.find("\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""), std::string::npos) << all.body;
  EXPECT_EQ(all.body.find("يوسف"), std::string::npos);
}

}  // namespace
}  // namespace lawh::server::testing
