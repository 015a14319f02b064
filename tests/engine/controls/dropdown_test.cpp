/*
 * Opens, chooses from and closes a drop-down by tapping at computed screen positions. The fixture
 * gives it a caption and three options, then logs each reported change in changes_, so a test can
 * tell a silent change from a notified one. Tests open the list with a tap on the box, tap a row
 * or a point outside, and then look at the value, the caption and whether the list and blocker
 * objects still exist.
 */
#include "engine/controls/dropdown.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/controls/text.h"
#include "ui_scene.h"

namespace lawh {
namespace {

class DropdownTest : public testing::Test {
 protected:
  // 300 x 60 at (800, 500): the list's rows are 60 tall, below it (row i centred at y = 470 - 60 i).
  DropdownTest() : object_(ui_.box("Year", {800, 500, 300, 60})), dropdown_(object_.add<Dropdown>()) {
    Object& caption = ui_.box("Label", {0, 0, 300, 60}, &object_);
    dropdown_.captionText = caption.add<Text>();
    dropdown_.addOptions({"2014", "2015", "2016"});
    // Connected after the options are in, so changes_ holds nothing from the setup.
    changed_ = dropdown_.onValueChanged.connect([this](int v) { changes_.push_back(v); });
    ui_.run.step();
  }
  void open() { ui_.run.tap({950, 530}); }
  // For row 2 this is y = 470 - 120 = 350, the middle of the span from 320 to 380.
  Vec2 row(int i) const { return {950, 470.0f - 60 * i}; }
  const std::string& caption() const { return dropdown_.captionText->text; }

  UiScene ui_;
  Object& object_;
  Dropdown& dropdown_;
  std::vector<int> changes_;
  Connection changed_;
};

TEST_F(DropdownTest, ShowsTheFirstOptionAtFirst) {
  EXPECT_EQ(dropdown_.value(), 0);
  EXPECT_EQ(caption(), "2014");
}

TEST_F(DropdownTest, ATapOpensAListWithOneRowPerOptionBelowIt) {
  open();
  ASSERT_TRUE(dropdown_.expanded());
  Object* list = dropdown_.list();
  // Fatal on purpose: the lines below dereference children 1 and 2, which must exist by then.
  ASSERT_EQ(list->childCount(), 3);
  EXPECT_EQ(list->child(1)->name(), "Item 1: 2015");
  EXPECT_EQ(list->child(1)->find("Item Label")->get<Text>()->text, "2015");
  Rect third = screenRect(*list->child(2));
  EXPECT_EQ(third, (Rect{800, 320, 300, 60}));
}

TEST_F(DropdownTest, TappingAnOptionChoosesItShowsItAndClosesTheList) {
  open();
  ui_.run.tap(row(2));
  EXPECT_EQ(dropdown_.value(), 2);
  EXPECT_EQ(caption(), "2016");
  EXPECT_EQ(changes_, (std::vector<int>{2}));
  EXPECT_FALSE(dropdown_.expanded());
  // Both objects must be gone by the end of the tap; a blocker left behind would be a stray object
  // over the screen.
  EXPECT_EQ(ui_.run.find("Dropdown List"), nullptr);
  EXPECT_EQ(ui_.run.find("Blocker"), nullptr);
}

TEST_F(DropdownTest, ATapOutsideTheListClosesItWithoutAChange) {
  open();
  ui_.run.tap({100, 100});
  EXPECT_FALSE(dropdown_.expanded());
  EXPECT_EQ(dropdown_.value(), 0);
  EXPECT_TRUE(changes_.empty());
}

TEST_F(DropdownTest, OpensAboveWhenTheListWouldLeaveTheScreen) {
  // The box now covers y 50 to 110. Three rows need 180, which below it would reach -130, so the
  // list has to stand on the box's top edge, from 110 to 290. open() taps at y 530 and would miss
  // the moved box.
  object_.rect()->anchoredPosition.y = 50;
  ui_.run.tap({950, 80});
  ASSERT_TRUE(dropdown_.expanded());
  EXPECT_EQ(screenRect(*dropdown_.list()), (Rect{800, 110, 300, 180}));
}

TEST_F(DropdownTest, SetValueClampsToTheOptionsAndOnlyTheNotifyingFormCallsListeners) {
  dropdown_.setValueWithoutNotify(1);
  EXPECT_EQ(caption(), "2015");
  // With three options 7 becomes 2, and listeners are told the clamped value. The silent change to
  // 1 before it leaves no entry in changes_.
  dropdown_.setValue(7);
  EXPECT_EQ(dropdown_.value(), 2);
  EXPECT_EQ(changes_, (std::vector<int>{2}));
  dropdown_.clearOptions();
  // An empty option list still reports value 0, so 0 alone does not prove that an option exists.
  EXPECT_EQ(dropdown_.value(), 0);
  EXPECT_EQ(caption(), "");
}

TEST_F(DropdownTest, AnOpenListGoesWithTheDropDown) {
  open();
  object_.destroy();
  // The checks come after a step and search by name, without going through the destroyed
  // drop-down.
  ui_.run.step();
  EXPECT_EQ(ui_.run.find("Dropdown List"), nullptr);
  EXPECT_EQ(ui_.run.find("Blocker"), nullptr);
}

TEST_F(DropdownTest, AnOpenListGoesWithItsSceneWhenTheSceneChanges) {
  open();
  ui_.run.engine().loadScene("Controls");
  ui_.run.step();
  EXPECT_EQ(ui_.run.find("Dropdown List"), nullptr);
}

}  // namespace
}  // namespace lawh
