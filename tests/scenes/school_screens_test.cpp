// The school's screens of the main menu through fingers: the profile's three buttons, once the student
// check shows them, open the chat screen, the notifications and the events, and their buttons close them.
#include "scenes/school_screens.h"

#include <gtest/gtest.h>

#include "account/chat_system.h"
#include "account/message_row.h"
#include "account/profile_panel.h"
#include "engine/app_services.h"
#include "engine/controls/image.h"
#include "engine/controls/text.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "scenes/menu_scenes.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

// Opens and closes the school's screens from a profile that the fixture has already made visible,
// with taps aimed at the centre of each button's rectangle. SetUp stores the login settings before
// the main menu starts, then activates the profile and its buttons by hand in place of the gate
// and the student check. Two tests follow the taps through to the visible panel and the screen's
// orientation, which turns to portrait while a panel is open and back to landscape afterwards. The
// third feeds messages straight to the chat component and inspects the rows it makes.
class SchoolScreensScene : public ::testing::Test {
 protected:
  void SetUp() override {
    registerMenuScenes(run.engine());
    run.engine().settings().setInt(keys::kUserLogin, 1);
    run.engine().settings().setInt(keys::kSplashLogin, 1);
    run.start("MainMenu");
    run.stepSeconds(1);  // past the opening fade
    // The profile of a student's parent, as the gate and the student check leave it.
    for (const char* name : {"MainCanves", "profile", "massegButon", "notfButton"})
      object(name).setActive(true);
    // One frame passes with the profile active before a test taps anything.
    run.step();
  }
  // Passing true also finds inactive objects, which the closed panels are; the name must exist in
  // the scene, as the result is dereferenced at once.
  Object& object(const char* name) { return *run.engine().find(name, true); }
  // Looks at the whole chain of parents, so a panel inside a hidden canvas does not count as
  // shown.
  bool shown(const char* name) { return object(name).activeInHierarchy(); }
  void tapOn(Object& o) { run.tap(screenRect(o).center()); }
  void tapOn(const char* name) { tapOn(object(name)); }
  ChatSystem& chat() { return *run.engine().findComponent<ChatSystem>(); }
  Orientation orientation() { return run.engine().app().orientation(); }

  HeadlessRunner run;
};

TEST_F(SchoolScreensScene, TheMessagesButtonOpensTheChatAndItsBackButtonClosesIt) {
  // Compares addresses: the profile must hold this very button, not another of the same name.
  EXPECT_EQ(run.engine().findComponent<ProfilePanel>()->massegButon.get(), &object("massegButon"));
  tapOn("massegButon");
  EXPECT_TRUE(shown("chatui"));
  EXPECT_EQ(orientation(), Orientation::Portrait);
  tapOn("BackFromChat");
  EXPECT_FALSE(shown("chatui"));
  EXPECT_EQ(orientation(), Orientation::LandscapeLeft);
}

TEST_F(SchoolScreensScene, TheNotificationsAndEventsButtonsOpenTheirPanelsAndTheirButtonsCloseThem) {
  const std::pair<const char*, const char*> panels[] = {{"Notifications", "notfPanl"},
                                                        {"Events", "eventsPanel"}};
  for (auto [button, panel] : panels) {
    tapOn(button);
    EXPECT_TRUE(shown(panel)) << button;
    EXPECT_EQ(orientation(), Orientation::Portrait) << button;
    // Both panels have a "Close" button, so the search starts at the panel; a search of the whole
    // scene by name could return the other one.
    tapOn(*object(panel).findDescendant("Close"));
    EXPECT_FALSE(shown(panel)) << button;
    EXPECT_EQ(orientation(), Orientation::LandscapeLeft) << button;
  }
}

TEST_F(SchoolScreensScene,
       TheRowsOfBothSpeakersComeFromTheirTemplatesAndTheParentsButtonShowsTheUnreadState) {
  ChatSystem& c = chat();
  // Activated directly, without the button, because this test is about the rows and not about
  // opening the screen.
  object("chatui").setActive(true);
  c.SendMessageTochat("من المدرسة", Message::MessageType::schoolMessage, "2024-03-05 14:30:00");
  c.SendMessageTochat("من ولي الأمر", Message::MessageType::playerMessage, "2024-03-05 14:31:00");
  Object& panel = *c.chatPanel;
  // Must hold before child(0) and child(1) are read; it also shows that the templates themselves
  // are not children of the panel.
  ASSERT_EQ(panel.childCount(), 2);
  EXPECT_EQ(panel.child(0)->name(), "SchoolMessageRow(Clone)");
  EXPECT_EQ(panel.child(1)->name(), "ParentMessageRow(Clone)");
  MessageRow& school = *panel.child(0)->get<MessageRow>();
  EXPECT_EQ(school.Msgimg->sprite, c.scolImage);
  // The stamp "2024-03-05 14:30:00" is split at the space, loses its seconds and is shown with the
  // time before the date.
  EXPECT_EQ(*school.Time->typedText(), " 14:30 | 2024-03-05");
  // Wrapped in its bubble, below the speaker's name.
  EXPECT_GT(school.MainText->object().parent()->rect()->sizeDelta.y, 0);
  // A negative y lies below the anchor, as y grows upwards here.
  EXPECT_LT(school.MainText->object().parent()->rect()->anchoredPosition.y, 0);
  UiImage& parents = *object("ProfileButton").get<UiImage>();
  // Ties the chat's field to the profile button's own image, so the sprite checked next is the one
  // the parent sees.
  EXPECT_EQ(c.RightMenubtn.get(), &parents);
  EXPECT_EQ(parents.sprite, c.Rightbtn_off);
  EXPECT_EQ(c.Msgbtn->sprite, c.notification_off);
}

}  // namespace
}  // namespace lawh
