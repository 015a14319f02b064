// Every page and form of the console checks its object against the teacher's school, and every form
// its session's token.
#include <gtest/gtest.h>

#include "school_console_fixture.h"

namespace lawh::server::testing {
namespace {

// The base class is built first, so the server, schools and families exist when these initialisers
// run. The children are enrolled later, in SetUp, so nothing here may depend on enrolment.
class ConsoleAccess : public SchoolConsoleTest {
 protected:
  EventData trip{"رحلة", "", "الحديقة", "2026-04-02", "", "", "09:30", ""};
  Id event_b = server.storage().addEvent(school_b, trip);
  std::string kid_b = std::to_string(family_b.kid_id);
  std::string kid_a = std::to_string(family_a.kid_id);

  // What school B's family and events hold, to show nothing of it changed.
  std::string schoolBState() {
    // Joins messages, unread notifications and event titles into one text, so a single comparison
    // catches an added, removed or reworded entry. Event fields other than the title are not
    // covered.
    std::string state;
    for (const auto& m : server.storage().messages(parentOf(family_b))) state += m.content + "|";
    for (const auto& n : server.storage().unreadNotifications(parentOf(family_b))) state += n.content + "|";
    for (const auto& e : server.storage().schoolEvents(school_b)) state += e.data.title + "|";
    return state;
  }
};

TEST_F(ConsoleAccess, AnotherSchoolsPagesAnswer403AndAreLogged) {
  ConsoleVisitor v = teacher();
  // The last path names a child that does not exist. It must get the same 403 as another school's
  // child, so the answer does not tell which ids are in use.
  for (const std::string& path :
       {"/school/student/?id=" + kid_b, "/school/messages/?kid=" + kid_b, "/school/progress/?id=" + kid_b,
        "/school/event/?id=" + std::to_string(event_b), std::string("/school/student/?id=999999")}) {
    PageAnswer page = v.get(path);
    EXPECT_EQ(page.status, 403) << path;
    EXPECT_EQ(page.body.find("يوسف"), std::string::npos) << path;
    EXPECT_EQ(page.body.find("رحلة"), std::string::npos) << path;
  }
  const std::string log = server.requestLog();
  // The log must name both the teacher's school and the child asked for, not merely record a
  // refusal.
  EXPECT_NE(log.find("school " + std::to_string(school_a) + " was refused child " + kid_b),
            std::string::npos);
  EXPECT_NE(log.find("was refused event " + std::to_string(event_b)), std::string::npos);
}

TEST_F(ConsoleAccess, AnotherSchoolsObjectsCannotBeChangedByAForm) {
  ConsoleVisitor v = teacher();
  v.get("/school/");
  const std::string before = schoolBState();
  const std::string event = std::to_string(event_b);
  struct Case {
    const char* path;
    records::FormFields fields;
  };
  for (const Case& c : {Case{"/school/messages/", {{"kid", kid_b}, {"content", "رسالة"}}},
                        Case{"/school/notifications/", {{"to", kid_b}, {"content", "إشعار"}}},
                        Case{"/school/event/", {{"id", event}, {"title", "مُغيَّر"}}},
                        Case{"/school/events/remove/", {{"id", event}}}}) {
    // The visitor holds its own session's form token and submit sends it, so these refusals come
    // from the check on the object rather than on the token.
    EXPECT_EQ(v.submit(c.path, c.fields).status, 403) << c.path;
  }
  EXPECT_EQ(schoolBState(), before);
}

TEST_F(ConsoleAccess, AFormWithoutItsSessionsTokenIsRefusedAndChangesNothing) {
  ConsoleVisitor v = teacher();
  ConsoleVisitor other = teacher("karim@alamal.school");
  v.get("/school/");
  struct Case {
    const char* path;
    records::FormFields fields;
  };
  const std::vector<Case> forms = {
      {"/school/messages/", {{"kid", kid_a}, {"content", "رسالة"}}},
      {"/school/notifications/", {{"to", "all"}, {"content", "إشعار"}}},
      {"/school/events/", {{"title", "فعالية"}}},
      {"/school/sign-out/", {}},
  };
  // Three ways to be wrong: no token, a token that is valid but belongs to another teacher's
  // session, and one of the right length with the wrong content.
  for (const std::string& token : {std::string(), other.formToken(), std::string(64, '0')}) {
    for (const Case& c : forms) {
      records::FormFields fields = c.fields;
      // An empty token leaves the field out altogether. The token is added by hand and sent with
      // post, because submit would supply the visitor's own.
      if (!token.empty()) fields.emplace_back("form_token", token);
      EXPECT_EQ(v.post(c.path, fields).status, 403) << c.path << " with token \"" << token << "\"";
    }
  }
  // Read from storage rather than from the pages, so a change would be seen even if a page did not
  // show it.
  EXPECT_TRUE(server.storage().messages(parentOf(family_a)).empty());
  EXPECT_TRUE(server.storage().unreadNotifications(parentOf(family_a)).empty());
  EXPECT_TRUE(server.storage().schoolEvents(school_a).empty());
  // Sign-out was among the refused forms, so a page that still opens shows it did not end the
  // session.
  EXPECT_EQ(v.get("/school/").status, 200) << "still signed in";
  EXPECT_NE(server.requestLog().find("came without its form token"), std::string::npos);
}

// The counterpart of the test above: the same message, notification and event succeed once the
// token is there, so those refusals were not caused by the fields. A success answers with a
// redirect, 303.
TEST_F(ConsoleAccess, TheSameFormsWithTheirTokenGoThrough) {
  ConsoleVisitor v = teacher();
  v.get("/school/");
  EXPECT_EQ(v.submit("/school/messages/", {{"kid", kid_a}, {"content", "رسالة"}}).status, 303);
  EXPECT_EQ(v.submit("/school/notifications/", {{"to", "all"}, {"content", "إشعار"}}).status, 303);
  EXPECT_EQ(v.submit("/school/events/", {{"title", "فعالية"}}).status, 303);
  EXPECT_EQ(server.storage().messages(parentOf(family_a)).size(), 1u);
  EXPECT_EQ(server.storage().unreadNotifications(parentOf(family_a)).size(), 1u);
  EXPECT_EQ(server.storage().schoolEvents(school_a).size(), 1u);
}

}  // namespace
}  // namespace lawh::server::testing
