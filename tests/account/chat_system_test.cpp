/*
 * Tests the chat with the school against a recording server, from the unread check to sending a
 * message. Each test sets the server's answers, builds the screen, calls ChatSystem and steps the
 * engine until the rows, pictures or requests show the result. Building the screen signed in
 * starts the unread check, while openchat fetches the same list to fill the rows and mark school
 * messages read. Both work on the same pictures and Msg_Count_Now, so several tests let the check
 * finish, or keep it from starting, before they go on.
 */
#include "account/chat_system.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/app_services.h"
#include "support/chat_screen.h"

namespace lawh {
namespace {

constexpr const char* kList = "/api/get_message_list/";
constexpr const char* kSetRead = "/api/set_read_message/";
constexpr const char* kSend = "/api/api_add_new_message/";
// Limit for stepUntil, so that an answer that never comes fails the test instead of hanging it.
constexpr int kPatience = 2000000;

// One entry of the message list; the parent is account 7, the school account 3.
nlohmann::json entry(const std::string& id, const std::string& from, const std::string& isShow,
                     const std::string& content = "نص", const std::string& date = "2024-03-05 14:30:00") {
  // Every value is a string, the ids and the True/False flags included, which lets tests send ones
  // that do not read as a number or a flag.
  return {{"content", content}, {"date", date},       {"from_user_id", from}, {"id", id},
          {"isShow", isShow},   {"kid_class_id", ""}, {"to_user_id", "7"},    {"trash", "False"}};
}

std::string listOf(const std::vector<nlohmann::json>& entries) {
  return nlohmann::json{{"message", ""}, {"status", 1}, {"messages_list", entries}}.dump();
}

class ChatSystemTest : public ChatScreenTest {
 protected:
  void answerList(const std::vector<nlohmann::json>& entries) { server.reply(kList, {200, listOf(entries)}); }
  bool until(const std::function<bool()>& done) { return run.stepUntil(done, kPatience); }
  // openchat shows the loading note before it returns, so waiting for the note to go waits for the
  // list. If the second fetch fails the note stays, and this returns false at the limit.
  bool opened() {
    chat->openchat();
    return until([&] { return !chat->loading->activeSelf(); });
  }
};

TEST_F(ChatSystemTest, TheUnreadPicturesLightOnlyWhileASchoolMessageIsUnseen) {
  // A message lights the pictures when isShow is "False" and the sender is not the parent, account
  // 7. The sender "school" is not 7 and so counts, while an isShow of "yes" or "" does not count
  // as unseen.
  struct Case {
    const char* name;
    std::vector<nlohmann::json> entries;
    bool lit;
  } cases[] = {
      {"two of three school messages unseen",
       {entry("3", "3", "False"), entry("2", "3", "False"), entry("1", "3", "True")},
       true},
      {"every school message seen", {entry("2", "3", "True"), entry("1", "3", "True")}, false},
      {"only the parent's own message unseen", {entry("1", "7", "False")}, false},
      {"an isShow that reads neither way", {entry("1", "3", "yes"), entry("2", "3", "")}, false},
      {"a sender id that is not a number", {entry("1", "school", "False")}, true},
      {"no messages", {}, false},
  };
  // The check started by buildChat has to finish first, or its late answer could set the pictures
  // in the middle of a case below.
  answerList(cases[0].entries);
  buildChat();
  ASSERT_TRUE(until([&] { return chat->Msgbtn->sprite != nullptr; }));
  for (const Case& c : cases) {
    answerList(c.entries);
    chat->Msg_Count_Now = 0;
    // Without this the wait below would end at once on the picture left by the previous case.
    chat->Msgbtn->sprite = nullptr;
    chat->CheckMsgCountGetMSG();
    ASSERT_TRUE(until([&] { return chat->Msgbtn->sprite != nullptr; })) << c.name;
    EXPECT_EQ(pictureName(chat->Msgbtn), c.lit ? "notification_on" : "notification_off") << c.name;
    EXPECT_EQ(pictureName(chat->RightMenubtn), c.lit ? "Rightbtn_on" : "Rightbtn_off") << c.name;
  }
}

TEST_F(ChatSystemTest, TheCheckFetchesTheListTwiceTwoSecondsApartAndCountsOnlyThen) {
  answerList({entry("3", "3", "False"), entry("2", "3", "False")});
  buildChat();
  // Stops two steps short of the delay, when the second fetch must not have gone out. The first
  // may still be on its way to the server, hence at most one request rather than exactly one.
  run.stepSeconds(ChatSystem::kSecondFetchDelaySeconds - 2 * FrameTime::kHeadlessStep);
  EXPECT_LE(requestsTo(kList).size(), 1u);
  EXPECT_EQ(chat->Msgbtn->sprite, nullptr);
  ASSERT_TRUE(until([&] { return chat->Msgbtn->sprite != nullptr; }));
  EXPECT_EQ(requestsTo(kList).size(), 2u);
  // The list arrives twice with two unseen messages each, and the count is 2, not 4.
  EXPECT_EQ(chat->Msg_Count_Now, 2);
  EXPECT_EQ(requestsTo(kList)[0].header("Authorization"), "Token tok");
}

TEST_F(ChatSystemTest, SignedOutThereIsNoCheck) {
  answerList({entry("1", "3", "False")});
  buildChat(false);
  // Three seconds outlast the two-second delay, so a second fetch would have gone out as well.
  run.stepSeconds(3);
  // A request made now reaches the server after any the check would have made at creation.
  auto later = client->get("/later", false);
  ASSERT_TRUE(until([&] { return later->isDone(); }));
  EXPECT_TRUE(requestsTo(kList).empty());
  EXPECT_EQ(chat->Msgbtn->sprite, nullptr);
}

TEST_F(ChatSystemTest, OpeningTurnsThePicturesOffAtOnceAndShowsANewestFirstListOldestAtTheTop) {
  answerList({entry("3", "3", "False", "الثالثة", "2024-03-07 08:00:00"),
              entry("2", "7", "True", "الثانية", "2024-03-06 10:15:00"),
              entry("1", "3", "False", "الأولى", "2024-03-05 14:30:00")});
  buildChat();
  // The pictures must be lit first, or finding them off after opening would prove nothing.
  ASSERT_TRUE(until([&] { return pictureName(chat->Msgbtn) == "notification_on"; }));
  chat->openchat();
  EXPECT_EQ(pictureName(chat->Msgbtn), "notification_off");
  EXPECT_EQ(pictureName(chat->RightMenubtn), "Rightbtn_off");
  EXPECT_TRUE(chat->chatui->activeSelf());
  EXPECT_TRUE(chat->loading->activeSelf());
  EXPECT_EQ(run.engine().app().orientation(), Orientation::Portrait);
  ASSERT_TRUE(until([&] { return !chat->loading->activeSelf(); }));

  const auto shownRows = rows();
  ASSERT_EQ(shownRows.size(), 3u);
  const char* texts[] = {"الأولى", "الثانية", "الثالثة"};
  const char* speakers[] = {"المدرسه", "ولي الامر", "المدرسه"};
  const char* pictures[] = {"scolImage", "StudentImage", "scolImage"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(shown(shownRows[i]->MainText), texts[i]) << i;
    EXPECT_EQ(shown(shownRows[i]->whotoke), speakers[i]) << i;
    EXPECT_EQ(pictureName(shownRows[i]->Msgimg), pictures[i]) << i;
    // Only the middle message comes from account 7, so only it gets the parent's kind of row.
    EXPECT_EQ(shownRows[i]->object().name(), i == 1 ? "ParentMessageRow(Clone)" : "SchoolMessageRow(Clone)");
  }
  // The time moves before the date and loses its seconds: "2024-03-05 14:30:00" becomes " 14:30 |
  // 2024-03-05", with a leading space.
  EXPECT_EQ(shown(shownRows[0]->Time), " 14:30 | 2024-03-05");
  EXPECT_EQ(shown(shownRows[0]->Date), "2024-03-05");
  // Each row stands below the one before it, and the view shows the newest.
  EXPECT_GT(shownRows[0]->object().rect()->anchoredPosition.y,
            shownRows[1]->object().rect()->anchoredPosition.y);
  EXPECT_GT(shownRows[1]->object().rect()->anchoredPosition.y,
            shownRows[2]->object().rect()->anchoredPosition.y);
  EXPECT_FLOAT_EQ(chat->ScrollRect1->verticalNormalizedPosition(), 0);
  EXPECT_EQ(shown(chat->User_txt), "الثانية");
  EXPECT_EQ(shown(chat->Manger_txt), "الثالثة");  // the last shown: the newest
  EXPECT_EQ(chat->messageList.size(), 3u);
  // Two of the three, as the parent's own message is not counted.
  EXPECT_EQ(run.engine().settings().getInt(keys::kNumberOfMsg), 2);
  EXPECT_FALSE(chat->nullmsg->activeSelf());
}

TEST_F(ChatSystemTest, OpeningMarksEachSchoolMessageReadAsTheServerExpects) {
  // Message 10 is marked although it was already seen, and 11 is left out because the parent wrote
  // it.
  answerList({entry("12", "3", "False"), entry("11", "7", "False"), entry("10", "3", "True")});
  server.reply(kSetRead, {200, R"({"status": 1})"});
  buildChat();
  // Waits for the check to count one unseen message, so that the 0 further down can only come from
  // opening the chat.
  ASSERT_TRUE(until([&] { return chat->Msg_Count_Now == 1; }));
  ASSERT_TRUE(opened());
  ASSERT_TRUE(until([&] { return requestsTo(kSetRead).size() == 2 && chat->Msg_Count_Now == 0; }));
  // The marks may reach the server in any order, so they are compared as a set. Two requests with
  // two different bodies also show that no message was marked twice.
  std::set<std::string> bodies;
  for (const auto& mark : requestsTo(kSetRead)) {
    bodies.insert(mark.body);
    EXPECT_EQ(mark.header("Content-Type"), "Application/json");
    EXPECT_EQ(mark.header("Authorization"), "Token tok");
  }
  EXPECT_EQ(bodies, (std::set<std::string>{"message_id=10", "message_id=12"}));
}

TEST_F(ChatSystemTest, MalformedEntriesAreShownAsFarAsTheyReadAndNeverStopTheList) {
  // The broken values are an id with a letter, an entry with nothing but empty strings, an id
  // beyond the range of a 32-bit int and dates cut short.
  answerList({entry("x9", "3", "maybe", "بلا رقم", "2024-03-05 14:3"), entry("", "", "", "", ""),
              entry("99999999999", "7", "True", "كبير", "2024"), entry("5", "3", "False", "سليمة")});
  buildChat();
  ASSERT_TRUE(opened());
  const auto shownRows = rows();
  ASSERT_EQ(shownRows.size(), 4u);
  // The answer is newest first and the rows are oldest first, so row 0 is the last entry, "5", and
  // row 3 is the first, "x9".
  EXPECT_EQ(shown(shownRows[0]->MainText), "سليمة");
  // A date without a time part is shown as it stands, and an empty one stays empty.
  EXPECT_EQ(shown(shownRows[1]->Time), "2024");
  EXPECT_EQ(shown(shownRows[1]->whotoke), "ولي الامر");
  EXPECT_EQ(shown(shownRows[2]->Time), "");
  EXPECT_EQ(shown(shownRows[3]->Time), " 14:3 | 2024-03-05");
  EXPECT_EQ(shown(shownRows[3]->Date), "2024-03-05");
  // Only the one id that is a number can be marked read.
  ASSERT_TRUE(until([&] { return requestsTo(kSetRead).size() == 1; }));
  EXPECT_EQ(requestsTo(kSetRead)[0].body, "message_id=5");
  EXPECT_TRUE(run.engine().log().contains("not marked read"));
}

TEST_F(ChatSystemTest, AnEmptyListShowsTheNoteAndNoRows) {
  answerList({});
  buildChat();
  ASSERT_TRUE(opened());
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(chat->nullmsg->activeSelf());
}

TEST_F(ChatSystemTest, OpeningAgainShowsTheListOnceNotTwice) {
  answerList({entry("2", "3", "True"), entry("1", "7", "True")});
  buildChat();
  ASSERT_TRUE(opened());
  chat->backfromchat();
  EXPECT_FALSE(chat->chatui->activeSelf());
  EXPECT_EQ(run.engine().app().orientation(), Orientation::LandscapeLeft);
  // This opening fetches the list anew, so the old rows have to go before the new ones are added;
  // otherwise there would be four.
  ASSERT_TRUE(opened());
  EXPECT_EQ(rows().size(), 2u);
}

TEST_F(ChatSystemTest, OpeningWhileTheCheckIsOnItsWayKeepsThePicturesOffAndTappingTwiceShowsTheListOnce) {
  answerList({entry("2", "3", "False"), entry("1", "7", "True")});
  buildChat();  // the unread check starts
  chat->openchat();
  chat->openchat();
  ASSERT_TRUE(until([&] { return !chat->loading->activeSelf(); }));
  // Leaves time for the check's second fetch to come back. Message 2 was unseen in that list, yet
  // the pictures must not light again while the chat is open.
  run.stepSeconds(2 * ChatSystem::kSecondFetchDelaySeconds);
  EXPECT_EQ(rows().size(), 2u);
  EXPECT_EQ(pictureName(chat->Msgbtn), "notification_off");
  EXPECT_EQ(pictureName(chat->RightMenubtn), "Rightbtn_off");
}

TEST_F(ChatSystemTest, WhenTheSecondFetchFailsTheLoadingNoteStaysOverAnEmptyList) {
  // Built signed out and only then signed in, so that no unread check runs and takes one of the
  // queued answers meant for openchat.
  buildChat(false);
  run.engine().settings().setInt(keys::kUserLogin, 1);
  // Opening fetches the list twice, like the check. The first answer alone, though good, adds no
  // rows and leaves the loading note up.
  server.replyInTurn(kList, {{200, listOf({entry("1", "3", "True")})}, {500, "{}"}});
  chat->openchat();
  ASSERT_TRUE(until([&] { return run.engine().log().contains("HTTP 500"); }));
  // Gives rows that should not come the time to appear.
  run.stepSeconds(1);
  EXPECT_TRUE(chat->loading->activeSelf());
  EXPECT_TRUE(rows().empty());
}

TEST_F(ChatSystemTest, WhenOnlyTheFirstFetchFailsTheNoteShows) {
  buildChat(false);
  run.engine().settings().setInt(keys::kUserLogin, 1);
  // The good second answer ends the loading, yet its message makes no row: after a failed first
  // fetch the empty note is what shows.
  server.replyInTurn(kList, {{500, "{}"}, {200, listOf({entry("1", "3", "True")})}});
  ASSERT_TRUE(opened());
  EXPECT_TRUE(chat->nullmsg->activeSelf());
  EXPECT_TRUE(rows().empty());
}

TEST_F(ChatSystemTest, ASentMessageBecomesTheParentsNewestRowOnceTheServerHasIt) {
  answerList({entry("1", "3", "True", "مرحبا")});
  server.reply(kSend, {200, R"({"status": 1})"});
  buildChat();
  ASSERT_TRUE(opened());
  chat->ChatBox->setText("شكراً لكم");
  chat->SendMessageBtn();
  chat->SendMessageBtn();  // a second tap while the first is on its way sends nothing more
  ASSERT_TRUE(until([&] { return rows().size() == 2; }));
  const auto sent = requestsTo(kSend);
  ASSERT_EQ(sent.size(), 1u);
  // The text goes out as percent-encoded UTF-8: the first letter takes two bytes, %D8%B4, and the
  // space is %20, not a plus sign.
  EXPECT_EQ(sent[0].body, "content_message=%D8%B4%D9%83%D8%B1%D8%A7%D9%8B%20%D9%84%D9%83%D9%85");
  EXPECT_EQ(sent[0].header("Authorization"), "Token tok");
  MessageRow* last = rows().back();
  EXPECT_EQ(shown(last->MainText), "شكراً لكم");
  EXPECT_EQ(shown(last->whotoke), "ولي الامر");
  // The server's answer holds no date, so the row's time is made on the device.
  EXPECT_EQ(shown(last->Time), " 09:05 | 2026-12-17");
  EXPECT_EQ(chat->messageList.back().messageType, Message::MessageType::playerMessage);
  // The box is emptied only after the server has accepted the message; a refused one stays there
  // to be sent again.
  EXPECT_EQ(chat->ChatBox->text(), "");
  EXPECT_FLOAT_EQ(chat->ScrollRect1->verticalNormalizedPosition(), 0);
}

TEST_F(ChatSystemTest, AMessageSentWhileTheListIsOnItsWayStaysBelowTheList) {
  server.reply(kSend, {200, R"({"status": 1})"});
  buildChat(false);
  run.engine().settings().setInt(keys::kUserLogin, 1);
  answerList({entry("2", "3", "True", "الثانية"), entry("1", "7", "True", "الأولى")});
  chat->openchat();
  chat->ChatBox->setText("الجديدة");
  chat->SendMessageBtn();
  // The answers to the list and to the message can come in either order, so the wait asks for both
  // results.
  ASSERT_TRUE(until([&] { return !chat->loading->activeSelf() && rows().size() == 3; }));
  std::vector<std::string> texts;
  for (MessageRow* row : rows()) texts.push_back(shown(row->MainText));
  EXPECT_EQ(texts, (std::vector<std::string>{"الأولى", "الثانية", "الجديدة"}));
}

TEST_F(ChatSystemTest, AMessageTheServerRefusesStaysInTheBoxAndAddsNoRow) {
  answerList({});
  server.reply(kSend, {500, "{}"});
  buildChat();
  ASSERT_TRUE(opened());
  chat->ChatBox->setText("رسالة طويلة كتبها ولي الأمر");
  chat->SendMessageBtn();
  ASSERT_TRUE(until([&] { return run.engine().log().contains("HTTP 500"); }));
  // One more step after the failure is logged, in which a wrongly added row could still appear.
  run.step();
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(chat->ChatBox->text(), "رسالة طويلة كتبها ولي الأمر");
}

TEST_F(ChatSystemTest, NothingIsSentSignedOutOrWithAnEmptyBox) {
  server.reply(kSend, {200, R"({"status": 1})"});
  buildChat(false);
  chat->ChatBox->setText("signed out");
  chat->SendMessageBtn();
  run.engine().settings().setInt(keys::kUserLogin, 1);
  chat->ChatBox->setText("");
  chat->SendMessageBtn();
  chat->ChatBox->setText("signed in");
  chat->SendMessageBtn();
  // The box empties only on success, so by now the server has received the last message. The two
  // attempts before it would have been sent earlier, so a single recorded request shows that
  // neither went out.
  ASSERT_TRUE(until([&] { return chat->ChatBox->text().empty(); }));
  const auto sent = requestsTo(kSend);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, "content_message=signed%20in");
}

}  // namespace
}  // namespace lawh
