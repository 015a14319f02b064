// The group's first choice, one second in.
#include "shell/select_toggle_after_delay.h"

#include <gtest/gtest.h>

#include "engine/controls/toggle_group.h"
#include "toggle_scene_test.h"

namespace lawh {
namespace {

TEST_F(ToggleSceneTest, AGroupSwitchesOnItsChosenChildAfterOneSecond) {
  build([](Scene& s) {
    Object& group = s.create("Genders");
    auto& toggles = group.add<ToggleGroup>();
    toggles.allowSwitchOff = true;  // so nothing is on before the choice
    for (const char* name : {"Boy", "Girl"}) group.addChild(name).add<Toggle>().setGroup(&toggles);
    group.add<SelectToggleAfterDelay>().Num = 1;
  });
  run_.stepSeconds(0.85f);
  EXPECT_FALSE(toggle("Girl").isOn());
  run_.stepSeconds(0.2f);
  EXPECT_TRUE(toggle("Girl").isOn());
  EXPECT_FALSE(toggle("Boy").isOn());
}

}  // namespace
}  // namespace lawh
