/*
 * Sends texts full of quotes, comment marks, wildcards and placeholders through the text fields of
 * accounts, children, messages, notifications and events, and expects each back unchanged.
 * Parents' data goes in over HTTP and school data through the admin command, both into the same
 * storage. The values are then read back over HTTP, and from storage as well for the children. A
 * text that altered its SQL statement would show up as a failed call, a changed value or lost
 * rows.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "account/records/content_records.h"
#include "account/records/kid_records.h"
#include "account/records/message_records.h"
#include "account/records/notification_records.h"
#include "account/records/sign_records.h"
#include "server/cli/admin_command.h"
#include "support/test_server.h"

namespace lawh::server::testing {
namespace {

// Texts that would change a statement built by pasting values into SQL.
const std::vector<std::string> kMetacharacters = {
    "'; DROP TABLE kids; --", "\" OR \"\"=\"", "%_\\*", "Robert'); DELETE FROM users;--", "?1 :name @v $x",
};

class SqlMetacharacters : public ::testing::Test {
 protected:
  TestServer server;

  // Runs an admin action on this server's own storage and clock and returns the first line it
  // prints. For create-school that line is the id which the later commands take. Output without a
  // newline is returned whole, since substr accepts npos as a length.
  std::string admin(const std::vector<std::string>& args) {
    std::ostringstream out;
    runAdminAction(server.storage(), args, out, server.clock().clock());
    std::string text = out.str();
    return text.substr(0, text.find('\n'));
  }
};

TEST_F(SqlMetacharacters, EveryTextOfTheAccountAndItsChildrenIsKeptVerbatim) {
  for (std::size_t i = 0; i < kMetacharacters.size(); ++i) {
    const std::string& text = kMetacharacters[i];
    // The number keeps the e-mails apart, as all rounds sign up on the same server. The address
    // itself holds a single and a double quote.
    std::string email = "o'reilly" + std::to_string(i) + "\"x@gmail.com";
    // Signing in with this password below shows that it was taken over exactly as typed.
    std::string password = "password " + text;
    // The dates and the gender keep ordinary values in both forms, as they are not free text.
    records::SignUpForm form{email,        password, text, text, text, text, text,
                             "01/03/2015", "",       text, text, text, text, "male"};
    auto signed_up = server.client().post("/api/Sign-up/", records::toForm(form));
    // Fatal, because the rest of the round needs this account and its token.
    ASSERT_EQ(signed_up.as<records::SignUpAnswer>().status, 1) << text << " " << signed_up.body;
    std::string token = signIn(server, email, password);
    ASSERT_FALSE(token.empty()) << text;

    records::RegisterKidForm kid{text, text, text, text, "01/10/2016", "female", text, text, text, text};
    ASSERT_EQ(server.client()
                  .post("/api/register-kid/", records::toForm(kid), token)
                  .as<records::SignUpAnswer>()
                  .status,
              1);

    auto info = server.client().get("/api/userinfo/", token).as<records::UserInfoAnswer>();
    EXPECT_EQ(info.user_email, email);
    EXPECT_EQ(info.first_name, text);
    EXPECT_EQ(info.last_name, text);
    auto kids = server.client().get("/api/get-registred-kids/", token).as<records::KidList>();
    // One child comes from the sign-up form and one from register-kid. Children of earlier rounds
    // would raise the count.
    ASSERT_EQ(kids.data.size(), 2u);
    for (const auto& k : kids.data) {
      EXPECT_EQ(k.fields.kid_name, text);
      EXPECT_EQ(k.fields.father_name, text);
    }
    auto account = server.storage().accountByEmail(email);
    ASSERT_TRUE(account.has_value());
    // Read from storage, to compare child fields that the checks over HTTP above leave out.
    for (const auto& stored : server.storage().kids(account->id)) {
      const auto& d = stored.data;
      // Pointers avoid copying the strings into the list.
      for (const std::string* field :
           {&d.mother_name, &d.last_name, &d.level, &d.class_name, &d.telephone, &d.mobile})
        EXPECT_EQ(*field, text);
    }
  }
  // Looks at the content after all rounds, to show that it is still complete: 28 letters.
  EXPECT_EQ(server.client().get("/api/get_letters/").as<records::LetterList>().letters.size(), 28u);
}

TEST_F(SqlMetacharacters, SchoolTextsAndMessagesAreKeptVerbatim) {
  Family family = makeFamily(server, "school.texts@gmail.com");
  for (const std::string& text : kMetacharacters) {
    // Each round creates a school named with the text and moves on with its id, while the family
    // stays the same.
    std::string school = admin({"create-school", "--name", text});
    // Enrols the same child again in every round, now at the new school, so the parent's message
    // and the event list below follow the latest one.
    admin({"enrol", "--kid", std::to_string(family.kid_id), "--school", school, "--class", text});
    admin({"message", "--school", school, "--kid", std::to_string(family.kid_id), "--text", text});
    admin({"notify", "--school", school, "--kid", std::to_string(family.kid_id), "--text", text});
    admin({"event", "--school", school, "--title", text, "--content", text, "--location", text, "--class",
           text});
    // Has to come after the school's message, so that the parent's is the newest and stands first
    // in the list.
    server.client().post("/api/api_add_new_message/", records::toForm(records::NewMessageForm{text}),
                         family.token);

    auto messages = server.client().get("/api/get_message_list/", family.token).as<records::MessageList>();
    // At least two, not exactly two, because the messages of earlier rounds stay in the list.
    ASSERT_GE(messages.messages_list.size(), 2u);
    EXPECT_EQ(messages.messages_list[0].content, text);  // the parent's, newest
    // The parent's form holds only the text, so the class comes from the enrolment.
    EXPECT_EQ(messages.messages_list[0].kid_class_id, text);
    EXPECT_EQ(messages.messages_list[1].content, text);  // the school's
    auto notes =
        server.client().get("/api/unread_notfications/", family.token).as<records::NotificationList>();
    EXPECT_EQ(notes.notifcations.at(0).content, text);
    // The source is the school's name, which brings the text from create-school back as well.
    EXPECT_EQ(notes.notifcations.at(0).source, text);
    auto events = server.client().get("/api/get_all_event/", family.token).as<records::EventList>().events;
    ASSERT_FALSE(events.empty());
    // Events are read from the end of the list and messages and notifications from the front, as
    // those come newest first.
    const auto& e = events.back().fields;
    for (const std::string* field : {&e.Title, &e.content, &e.location, &e.className, &e.school})
      EXPECT_EQ(*field, text);
  }
}

}  // namespace
}  // namespace lawh::server::testing
