/*
 * Drives real toggles on a headless UI scene, by taps and by direct calls, and checks their state,
 * checkmark and notifications. The fixture logs every reported change as a toggle index with its
 * new state, so tests can compare what changed and in which order. Group tests go through
 * joinGroup first, which settles the group and empties that log.
 */
#include "engine/controls/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/controls/toggle_group.h"
#include "ui_scene.h"

namespace lawh {
namespace {

class ToggleTest : public testing::Test {
 protected:
  // Three toggles side by side, 100 wide, centred at x = 150, 350 and 550.
  ToggleTest() {
    for (int i = 0; i < 3; ++i) {
      Object& o = ui_.box("Toggle" + std::to_string(i), {100.0f + 200 * i, 100, 100, 100});
      Toggle& t = o.add<Toggle>();
      t.graphic = ui_.box("Checkmark", {0, 0, 100, 100}, &o).get<UiImage>();
      // The connection must be kept, since dropping it removes the listener. The listener writes
      // into changes_, and changed_ is declared after it, so the connections are destroyed first.
      changed_.push_back(t.onValueChanged.connect([this, i](bool on) { changes_.push_back({i, on}); }));
      toggles_.push_back(&t);
    }
  }
  void tap(int i) { ui_.run.tap({150.0f + 200 * i, 150}); }
  void joinGroup(bool allowSwitchOff) {
    auto& group = ui_.canvas->add<ToggleGroup>();
    group.allowSwitchOff = allowSwitchOff;
    for (Toggle* t : toggles_) t->setGroup(&group);
    // The step lets the group apply its rule, which may switch toggle 0 on. Clearing the log
    // afterwards leaves only the changes the test itself causes.
    ui_.run.step();
    changes_.clear();
  }
  std::vector<bool> states() const {
    std::vector<bool> out;
    for (Toggle* t : toggles_) out.push_back(t->isOn());
    return out;
  }

  UiScene ui_;
  std::vector<Toggle*> toggles_;
  std::vector<std::pair<int, bool>> changes_;
  std::vector<Connection> changed_;
};

TEST_F(ToggleTest, ATapFlipsItAndTellsTheListenersTheNewState) {
  ui_.run.step();
  tap(0);
  tap(0);
  EXPECT_EQ(changes_, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
}

TEST_F(ToggleTest, TheCheckmarkShowsOnlyWhileOn) {
  ui_.run.step();
  UiGraphic* check = toggles_[0]->graphic.get();
  EXPECT_FALSE(check->enabled());
  tap(0);
  EXPECT_TRUE(check->enabled());
}

TEST_F(ToggleTest, SettingTheStateWithoutNotifyCallsNoListener) {
  toggles_[1]->setIsOnWithoutNotify(true);
  toggles_[1]->setIsOn(true);  // no change
  EXPECT_TRUE(toggles_[1]->isOn());
  EXPECT_TRUE(changes_.empty());
}

TEST_F(ToggleTest, AGroupSwitchesTheFirstToggleOnWhenNoneIs) {
  joinGroup(false);
  EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
}

TEST_F(ToggleTest, TurningOneOnInAGroupTurnsTheOthersOff) {
  joinGroup(false);
  tap(2);
  EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
  // Order matters here: toggle 0 reports going off before toggle 2 reports going on.
  EXPECT_EQ(changes_, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
  toggles_[1]->setIsOn(true);
  EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
}

TEST_F(ToggleTest, TappingTheToggleThatIsOnInAGroupKeepsItOn) {
  joinGroup(false);
  tap(0);
  EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(changes_.empty());
}

TEST_F(ToggleTest, AGroupThatAllowsSwitchingOffLetsTheLastToggleGoOff) {
  joinGroup(true);
  tap(0);
  tap(0);
  EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
}

TEST_F(ToggleTest, ADisabledToggleLeavesItsGroup) {
  joinGroup(false);
  // No step follows, so the group has to drop the toggle as soon as its object is deactivated:
  // three members become two.
  toggles_[2]->object().setActive(false);
  auto* group = toggles_[0]->group();
  EXPECT_EQ(group->toggles().size(), 2u);
  toggles_[1]->setIsOn(true);
  EXPECT_EQ(group->activeToggles(), (std::vector<Toggle*>{toggles_[1]}));
}

}  // namespace
}  // namespace lawh
