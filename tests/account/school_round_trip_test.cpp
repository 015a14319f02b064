// The school's screens of the main menu against the real lawh-server on loopback, its school side set up
// by `lawh-server admin`: the unread pictures light for two unseen school messages and go off when the
// chat opens; the conversation reads oldest at the top; a sent message of 2,000 Arabic letters becomes
// the parent's row and reaches the school whole; the notifications show the third of the answer first;
// the events are listed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/chat_system.h"
#include "account/event_list_panel.h"
#include "account/event_row.h"
#include "account/message_row.h"
#include "account/notification_row.h"
#include "account/notifications_panel.h"
#include "account/profile_panel.h"
#include "account/records/records.h"
#include "engine/controls/image.h"
#include "engine/controls/input_field.h"
#include "engine/controls/text.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "platform/credential_store.h"
#include "scenes/school_screens.h"
#include "shell/settings_keys.h"
#include "support/account_test.h"
#include "support/local_server.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace lawh {
namespace {

using server::testing::runProgram;
using server::testing::ServerProcess;
using server::testing::TempFolder;

// A limit in frames, not seconds. The server is a separate process that answers in real time while
// headless frames fly by, so the number has to be large.
constexpr int kPatience = 2000000;
constexpr const char* kEmail = "school.parent@gmail.com";

// Prefers the typed text where the label keeps one and falls back to its plain text, so that rows
// can be compared with the string that was sent.
std::string typed(const Ref<Text>& text) {
  return text->typedText() ? *text->typedText() : text->text;
}

class SchoolRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = startLocalServer(folder);
    // The server's first output line is its base URL and is used as the account address below, so
    // a failed start has to stop the set-up here.
    ASSERT_TRUE(server_->firstLine().starts_with("http://127.0.0.1:")) << server_->firstLine();
    AppConfig config;
    config.accountServer = server_->firstLine();
    auto creds = std::make_unique<MemoryCredentialStore>();
    // The raw pointer is taken before ownership moves to the client; afterwards creds is empty.
    credentials = creds.get();
    client = &AccountClient::install(run.engine(), config, std::move(creds));
    signUpAndIn();
  }
  std::string db() const { return folder.file("lawh.db"); }
  bool until(const std::function<bool()>& done) { return run.stepUntil(done, kPatience); }
  // Steps the engine until the request is answered and returns the body as the given record.
  template <class Record>
  Record answer(const std::shared_ptr<HttpRequest>& request) {
    return answerOf<Record>(run, request, kPatience);
  }
  // The order is fixed: the account must exist before signing in, and the token must be stored
  // before /api/userinfo/, the first request here that passes true to be sent with it. The login
  // flag and user id are written by hand because no sign-in screen runs in this scene.
  void signUpAndIn() {
    records::SignUpForm form;
    form.email = kEmail;
    form.password = "a-long-password";
    form.name = form.father_name = form.mother_name = form.last_name = "أحمد";
    form.level = "KG1";
    form.age = "01/03/2020";
    form.gender = "female";
    ASSERT_EQ(
        answer<records::SignUpAnswer>(client->postForm("/api/Sign-up/", records::toForm(form), false)).status,
        1);
    auto signIn = answer<records::SignInAnswer>(client->postForm(
        "/api/Sign-in/", records::toForm(records::SignInForm{kEmail, form.password}), false));
    ASSERT_FALSE(signIn.token.empty());
    client->storeToken(signIn.token);
    auto info = answer<records::UserInfoAnswer>(client->get("/api/userinfo/", true));
    ASSERT_GT(info.user_id, 0);
    run.engine().settings().setInt(keys::kUserLogin, 1);
    run.engine().settings().setInt(keys::kUserId, info.user_id);
  }
  // `lawh-server admin` on the server's database; its standard output.
  std::string admin(std::vector<std::string> args) {
    args.insert(args.begin(), {"admin", "--db", db()});
    auto result = runProgram(args);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    // Keeps the first column of the first row, which is where the id stands: "7<tab>name" would
    // give "7". Output with neither tab nor newline is returned whole.
    return result.out.substr(0, result.out.find_first_of("\t\n"));
  }
  // A school with our child as its student, its messages, notifications and events.
  void setUpSchool(const std::vector<std::string>& messages, const std::vector<std::string>& notifications) {
    // The kid's id comes from the account made in SetUp, and the child is enrolled before anything
    // is sent to it. The first event fills in all the details, the second just a title and a date.
    const std::string kid = admin({"list-kids", "--email", kEmail});
    school_ = admin({"create-school", "--name", "مدرسة النور"});
    admin({"enrol", "--kid", kid, "--school", school_, "--class", "KG1"});
    for (const auto& text : messages) admin({"message", "--school", school_, "--kid", kid, "--text", text});
    for (const auto& text : notifications)
      admin({"notify", "--school", school_, "--kid", kid, "--text", text});
    admin({"event", "--school", school_, "--title", "رحلة", "--location", "الحديقة", "--date-from",
           "2027-01-13", "--time-from", "08:00", "--time-to", "13:00"});
    admin({"event", "--school", school_, "--title", "معرض", "--date-from", "2027-02-02"});
  }
  // The main menu's school screens on an account canvas with its parents' button and profile panel.
  void openScreens() {
    // The parents' button and the profile object are put on the canvas before buildSchoolScreens
    // receives it together with the panel.
    run.engine().registerScene("S", [this](Scene& scene) {
      Object& canvas = scene.create("AccountCanvas");
      canvas.add<Canvas>();
      Object& parents = canvas.addChild("ProfileButton");
      parents.makeRect();
      parents.add<UiImage>();
      canvas.addChild("profile").makeRect();
      ProfilePanel& profile = scene.create("Account").add<ProfilePanel>();
      buildSchoolScreens(canvas, profile);
    });
    run.start("S");
    // The three panels are components of one object in the scene. The pointers are borrowed from
    // it and stay null until this has run.
    Object* school = run.engine().find("School", true);
    ASSERT_NE(school, nullptr);
    chat = school->get<ChatSystem>();
    notifications = school->get<NotificationsPanel>();
    events = school->get<EventListPanel>();
  }
  std::vector<MessageRow*> rows() const {
    std::vector<MessageRow*> out;
    // A destroyed row can still be listed among the children, so it is skipped; counting it would
    // give too many messages. The rest keep their order on screen, top first.
    for (const auto& child : chat->chatPanel->children())
      if (!child->destroyed()) out.push_back(child->get<MessageRow>());
    return out;
  }

  // Members are destroyed in reverse order: the engine goes first, then the server process, and
  // last the folder that holds the server's database.
  TempFolder folder;
  std::unique_ptr<ServerProcess> server_;
  HeadlessRunner run;
  AccountClient* client = nullptr;
  MemoryCredentialStore* credentials = nullptr;
  std::string school_;
  ChatSystem* chat = nullptr;
  NotificationsPanel* notifications = nullptr;
  EventListPanel* events = nullptr;
};

TEST_F(SchoolRoundTrip, TwoUnseenSchoolMessagesLightThePicturesUntilTheChatOpensOldestAtTheTop) {
  setUpSchool({"الأولى", "الثانية"}, {});
  openScreens();
  ASSERT_TRUE(until([&] { return chat->Msgbtn->sprite == chat->notification_on; }));
  EXPECT_EQ(chat->RightMenubtn->sprite, chat->Rightbtn_on);
  EXPECT_EQ(chat->Msg_Count_Now, 2);

  chat->openchat();
  // Checked without stepping: the pictures go off as part of openchat itself, before the server
  // has answered.
  EXPECT_EQ(chat->Msgbtn->sprite, chat->notification_off);
  EXPECT_EQ(chat->RightMenubtn->sprite, chat->Rightbtn_off);
  // Both conditions are needed, since the rows are read next and the unseen count must have
  // dropped from 2 to 0 as well.
  ASSERT_TRUE(until([&] { return !chat->loading->activeSelf() && chat->Msg_Count_Now == 0; }));
  const auto shown = rows();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(typed(shown[0]->MainText), "الأولى");
  EXPECT_EQ(typed(shown[1]->MainText), "الثانية");
  EXPECT_EQ(typed(shown[0]->whotoke), "المدرسه");
  const std::string time = typed(shown[0]->Time);  // " HH:MM | YYYY-MM-DD" of the server's date
  // One space, five characters of time, three of separator and ten of date make 19, which puts the
  // separator at index 6.
  ASSERT_EQ(time.size(), 19u) << time;
  EXPECT_EQ(time.substr(6, 3), " | ");
  // The server has both read now: the next check finds nothing unseen.
  ASSERT_TRUE(until([&] {
    // Every poll sends a new request and waits for its answer, so the list is the server's current
    // state and not a copy held by the chat.
    auto list = answer<records::MessageList>(client->get("/api/get_message_list/", true));
    return list.messages_list.size() == 2 && list.messages_list[0].isShow == "True" &&
           list.messages_list[1].isShow == "True";
  }));
}

TEST_F(SchoolRoundTrip, AMessageOf2000ArabicLettersIsSentWholeAndBecomesTheParentsNewestRow) {
  setUpSchool({"مرحباً"}, {});
  openScreens();
  chat->openchat();
  ASSERT_TRUE(until([&] { return !chat->loading->activeSelf(); }));
  std::string longest;
  // Every seventh character is a space, 285 in all, which gives the text places to wrap. The other
  // 1,715 letters take two bytes each, so the message is 3,715 bytes long and a limit counted in
  // bytes would cut it. It ends in a letter, so trimming the end could not change it.
  for (int i = 0; i < 2000; ++i) longest += i % 7 == 6 ? " " : "ع";
  chat->ChatBox->setText(longest);
  EXPECT_EQ(chat->ChatBox->text(), longest);  // the box takes the longest message the server does
  chat->SendMessageBtn();
  // One row is the school's greeting and the other the message just sent.
  ASSERT_TRUE(until([&] { return rows().size() == 2; }));
  EXPECT_EQ(typed(rows().back()->MainText), longest);
  EXPECT_EQ(typed(rows().back()->whotoke), "ولي الامر");
  EXPECT_EQ(chat->ChatBox->text(), "");
  // The bubble holds every line of it.
  EXPECT_GT(rows().back()->MainText->object().parent()->rect()->sizeDelta.y, 20 * 34);
  auto list = answer<records::MessageList>(client->get("/api/get_message_list/", true));
  ASSERT_EQ(list.messages_list.size(), 2u);
  // The server lists the newest message first, the reverse of the chat, so the parent's message is
  // at index 0.
  EXPECT_EQ(list.messages_list[0].content, longest);
  // runProgram is called directly because admin() would cut the output at its first tab or line
  // break.
  const std::string inbox = runProgram({"admin", "--db", db(), "inbox", "--school", school_}).out;
  EXPECT_NE(inbox.find(longest), std::string::npos);
}

TEST_F(SchoolRoundTrip, TheNotificationsShowTheThirdOfTheAnswerFirstAndTheEventsAreListed) {
  setUpSchool({}, {"الأول", "الثاني", "الثالث"});
  openScreens();
  ASSERT_TRUE(until([&] {
    return notifications->NotPanel->childCount() == 3 && events->eventsContainer->childCount() == 2;
  }));
  ASSERT_EQ(notifications->MSGList.notifcations.size(), 3u);
  // The stored answer keeps the server's order, third, second, first. The panel starts from index
  // 2 and so shows them in the order they were sent.
  const std::string third = notifications->MSGList.notifcations[2].content;
  EXPECT_EQ(third, "الأول");  // the server lists the newest first
  const char* expected[] = {"الأول", "الثاني", "الثالث"};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(typed(notifications->NotPanel->child(i)->get<NotificationRow>()->Text), expected[i]) << i;
  EventRow& trip = *events->eventsContainer->child(0)->get<EventRow>();
  EXPECT_EQ(typed(trip.Title), "رحلة");
  // The stored 2027-01-13 is turned round to day/month/year, and the two times follow as a range.
  EXPECT_EQ(typed(trip.When), "الموعد: 13/01/2027  08:00 - 13:00");
  EXPECT_EQ(typed(trip.Place), "المكان: الحديقة");
  EXPECT_EQ(typed(events->eventsContainer->child(1)->get<EventRow>()->Title), "معرض");
  EXPECT_FALSE(events->noEvents->activeSelf());
}

}  // namespace
}  // namespace lawh
