/*
 * Checks the notifications panel from its fetch to its rows, their order and height, and the
 * screen's orientation while it is open. The panel fetches for a signed-in user, stores the answer
 * in MSGList and builds rows from the NotificationRow template. Tests build the scene with a
 * prepared answer, step until it has been handled, and then read the rows under NotPanel.
 */
#include "account/notifications_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/notification_row.h"
#include "engine/app_services.h"
#include "engine/controls/text.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "shell/settings_keys.h"
#include "support/account_test.h"

namespace lawh {
namespace {

constexpr const char* kPath = "/api/unread_notfications/";

// Puts the contents into the answer in the order given. They are not escaped, so they must hold no
// quotes or backslashes.
std::string notifications(const std::vector<std::string>& contents) {
  std::string list;
  for (const auto& c : contents)
    list += (list.empty() ? "" : ",") + std::string(R"({"content": ")") + c +
            R"(", "date": "2026-03-05 14:30:00", "id": "1", "read": "False"})";
  // The list's key is spelled "notifcations", and the rows below appear only if the panel reads it
  // under that name.
  return R"({"status": 1, "notifcations": [)" + list + "]}";
}

class NotificationsPanelTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    credentials->set(kUserTokenCredential, "tok");
    run.engine().templates().add("NotificationRow", [](Scene& s, Object* parent) -> Object& {
      Object& row = parent ? parent->addChild("NotificationRow") : s.create("NotificationRow");
      row.makeRect();
      Object& label = row.addChild("Text");
      // The label fills the row, so its text wraps at the row's width, which the height test
      // depends on.
      label.makeRect().stretchToParent();
      row.add<NotificationRow>().Text = label.add<Text>();
      return row;
    });
  }
  void build(bool signedIn = true) {
    run.engine().settings().setInt(keys::kUserLogin, signedIn ? 1 : 0);
    // Builds the scene anew with the panel and the note hidden; a test may call this more than
    // once, and panel then points to the latest one.
    startScene([this](Object& o) {
      Object& canvas = o.scene().create("Canvas");
      canvas.add<Canvas>();
      panel = &o.add<NotificationsPanel>();
      Object& shown = canvas.addChild("notfPanl");
      shown.makeRect();
      shown.setActive(false);
      panel->notfPanl = shown;
      Object& rows = shown.addChild("NotPanel");
      rows.makeRect();
      panel->NotPanel = rows;
      panel->noNotifications = shown.addChild("noNotifications");
      panel->noNotifications->setActive(false);
    });
    run.step();
  }
  // Collects the texts in child order, which is the order on screen from the first row on.
  std::vector<std::string> shownRows() const {
    std::vector<std::string> out;
    for (const auto& child : panel->NotPanel->children()) {
      const Ref<Text>& text = child->get<NotificationRow>()->Text;
      out.push_back(text->typedText() ? *text->typedText() : text->text);
    }
    return out;
  }

  NotificationsPanel* panel = nullptr;
};

TEST_F(NotificationsPanelTest, TheRowsRunFromTheLastNotificationToTheFirst) {
  struct Case {
    std::vector<std::string> answer, rows;
  } cases[] = {{{"الثالث", "الثاني", "الأول"}, {"الأول", "الثاني", "الثالث"}}, {{}, {}}};
  for (const Case& c : cases) {
    server.reply(kPath, {200, notifications(c.answer)});
    build();
    // Waits for the status and not for a row, since the empty list brings no row to wait for. The
    // note is shown in just that case.
    ASSERT_TRUE(run.stepUntil([&] { return panel->MSGList.status == 1; }, 2000000));
    EXPECT_EQ(shownRows(), c.rows);
    EXPECT_EQ(panel->noNotifications->activeSelf(), c.rows.empty());
    EXPECT_EQ(server.received().back().header("Authorization"), "Token tok");
  }
}

TEST_F(NotificationsPanelTest, ARowIsAsTallAsItsWrappedText) {
  // size() counts bytes, and an Arabic letter takes two in UTF-8, so 1200 bytes are some 600
  // letters, enough for several lines.
  std::string longText;
  while (longText.size() < 1200) longText += "اجتماع أولياء الأمور يوم الخميس ";
  server.reply(kPath, {200, notifications({"قصير", longText})});
  build();
  ASSERT_TRUE(run.stepUntil([&] { return panel->NotPanel->childCount() == 2; }, 2000000));
  // Rows run backwards, so child 0 is the long text, although it comes second in the answer.
  const float longRow = panel->NotPanel->child(0)->rect()->sizeDelta.y;
  const float shortRow = panel->NotPanel->child(1)->rect()->sizeDelta.y;
  EXPECT_GT(shortRow, 0);
  // A fixed row height would make both equal; the factor of 3 leaves room for different fonts and
  // margins.
  EXPECT_GT(longRow, 3 * shortRow);
}

TEST_F(NotificationsPanelTest, TheOpenPanelIsUprightAndClosingTurnsTheScreenBack) {
  // Opening and closing work without a sign-in, so no fetched list is needed here.
  build(false);
  panel->openPanel();
  EXPECT_TRUE(panel->notfPanl->activeSelf());
  EXPECT_EQ(run.engine().app().orientation(), Orientation::Portrait);
  panel->closePanel();
  EXPECT_FALSE(panel->notfPanl->activeSelf());
  EXPECT_EQ(run.engine().app().orientation(), Orientation::LandscapeLeft);
}

TEST_F(NotificationsPanelTest, AFailedFetchIsLoggedAndAddsNoRow) {
  server.reply(kPath, {500, "{}"});
  build();
  ASSERT_TRUE(run.stepUntil([&] { return run.engine().log().contains("HTTP 500"); }, 2000000));
  // One more frame after the log line, so that a row made from the failed answer would be there to
  // count.
  run.step();
  EXPECT_EQ(panel->NotPanel->childCount(), 0);
}

}  // namespace
}  // namespace lawh
