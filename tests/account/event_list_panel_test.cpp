/*
 * Checks the path from the downloaded events to the rows on screen, and the text that states when
 * an event takes place. The panel fetches while signed in, keeps the answer in MSGList and makes
 * one row per event from the EventRow template. The template must therefore be registered, and the
 * panel's containers set, before the scene runs.
 */
#include "account/event_list_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/event_row.h"
#include "engine/controls/text.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "shell/settings_keys.h"
#include "support/account_test.h"

namespace lawh {
namespace {

constexpr const char* kPath = "/api/get_all_event/";

// The second event leaves out its hours and has an empty location, so its row must manage without
// them.
constexpr const char* kTwoEvents = R"({"events": [
  {"model": "school.event", "pk": "4", "fields": {"Title": "رحلة إلى الحديقة", "content": "", "location": "حديقة الحيوان",
   "date_from": "2026-04-01", "date_to": "2026-04-01", "className": "", "time_from": "09:00", "time_to": "12:00",
   "school": "مدرسة النور"}},
  {"model": "school.event", "pk": "5", "fields": {"Title": "معرض الرسم", "location": "",
   "date_from": "2026-05-10", "date_to": "2026-05-12"}}]})";

// Prefers the text handed over for typing out, so a row can be checked before its letters have all
// appeared.
std::string typed(const Ref<Text>& text) {
  return text->typedText() ? *text->typedText() : text->text;
}

class EventListPanelTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    credentials->set(kUserTokenCredential, "tok");
    run.engine().templates().add("EventRow", [](Scene& s, Object* parent) -> Object& {
      // A template may be asked for with or without a parent; without one the row goes into the
      // scene itself.
      Object& row = parent ? parent->addChild("EventRow") : s.create("EventRow");
      row.makeRect();
      auto& r = row.add<EventRow>();
      r.Title = row.addChild("Title").add<Text>();
      r.When = row.addChild("When").add<Text>();
      r.Place = row.addChild("Place").add<Text>();
      return row;
    });
  }
  void build() {
    // Set before the scene starts, because the panel is created in it and the fetch depends on the
    // sign-in.
    run.engine().settings().setInt(keys::kUserLogin, 1);
    startScene([this](Object& o) {
      Object& canvas = o.scene().create("Canvas");
      canvas.add<Canvas>();
      panel = &o.add<EventListPanel>();
      Object& shown = canvas.addChild("eventsPanel");
      shown.makeRect();
      panel->eventsPanel = shown;
      Object& rows = shown.addChild("eventsContainer");
      rows.makeRect();
      panel->eventsContainer = rows;
      panel->noEvents = shown.addChild("noEvents");
    });
    run.step();
  }
  // Needs an existing child with an EventRow on it, so tests assert the number of rows first.
  EventRow& row(int i) const { return *panel->eventsContainer->child(i)->get<EventRow>(); }

  EventListPanel* panel = nullptr;
};

TEST_F(EventListPanelTest, EachDownloadedEventIsListedWithItsTitleDateAndPlace) {
  server.reply(kPath, {200, kTwoEvents});
  build();
  ASSERT_TRUE(run.stepUntil([&] { return panel->MSGList.events.size() == 2; }, 2000000));
  ASSERT_EQ(panel->eventsContainer->childCount(), 2);
  EXPECT_EQ(typed(row(0).Title), "رحلة إلى الحديقة");
  // Both dates are 2026-04-01, so the day is written once, turned round to 01/04/2026, and the
  // hours follow.
  EXPECT_EQ(typed(row(0).When), "الموعد: 01/04/2026  09:00 - 12:00");
  EXPECT_EQ(typed(row(0).Place), "المكان: حديقة الحيوان");
  EXPECT_EQ(typed(row(1).Title), "معرض الرسم");
  EXPECT_EQ(typed(row(1).When), "الموعد: 10/05/2026 - 12/05/2026");
  // An empty location leaves the whole line empty, without the label that stands before a known
  // place.
  EXPECT_EQ(typed(row(1).Place), "");
  EXPECT_FALSE(panel->noEvents->activeSelf());
  // The list needs the sign-in: its request carries the stored token.
  EXPECT_EQ(server.received().back().header("Authorization"), "Token tok");
}

TEST_F(EventListPanelTest, NoEventsShowsTheNote) {
  server.reply(kPath, {200, R"({"events": []})"});
  build();
  ASSERT_TRUE(run.stepUntil([&] { return panel->noEvents->activeSelf(); }, 2000000));
  EXPECT_EQ(panel->eventsContainer->childCount(), 0);
}

// Fills in just the four fields that the text is made from.
records::EventFields at(const char* dateFrom, const char* dateTo, const char* timeFrom, const char* timeTo) {
  records::EventFields f;
  f.date_from = dateFrom;
  f.date_to = dateTo;
  f.time_from = timeFrom;
  f.time_to = timeTo;
  return f;
}

// Hours show one time when start and end are equal, and a missing end date leaves the first day
// alone. A date not written as yyyy-mm-dd is shown as it came: "2026-4-3" lacks the zeros and
// stays. With hours but no date, no gap is left in front.
TEST(EventWhen, DaysAndHoursShowWhatTheServerGave) {
  struct Case {
    records::EventFields event;
    const char* when;
  } cases[] = {
      {at("2026-04-01", "", "09:00", "12:00"), "01/04/2026  09:00 - 12:00"},
      {at("2026-04-01", "2026-04-03", "", ""), "01/04/2026 - 03/04/2026"},
      {at("2026-04-01", "2026-04-01", "09:00", "09:00"), "01/04/2026  09:00"},
      {at("1 April", "2026-4-3", "", ""), "1 April - 2026-4-3"},
      {at("", "", "09:00", ""), "09:00"},
      {at("", "", "", ""), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(eventWhenText(c.event), c.when) << c.when;
}

}  // namespace
}  // namespace lawh
