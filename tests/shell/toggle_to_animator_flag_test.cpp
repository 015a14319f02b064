// The animator flag follows the toggle.
#include "shell/toggle_to_animator_flag.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toggle_scene_test.h"

namespace lawh {
namespace {

// Switches a toggle on before its ToggleToAnimatorFlag is added and records the values sent under
// kFlag: start-up must leave both toggle and flag off, and a later switch-on must send true within
// a frame.
TEST_F(ToggleSceneTest, TheAnimatorFlagFollowsTheToggleWhichStartsOff) {
  std::vector<bool> flags;
  build([&flags](Scene& s) {
    Object& o = s.create("Privacy");
    o.add<Toggle>().setIsOnWithoutNotify(true);
    o.add<ToggleToAnimatorFlag>().setAnimatorBool = [&flags](std::string_view name, bool value) {
      if (name == ToggleToAnimatorFlag::kFlag) flags.push_back(value);
    };
  });
  EXPECT_FALSE(toggle("Privacy").isOn());
  // back() needs a recorded value, so this must hold first.
  ASSERT_FALSE(flags.empty());
  EXPECT_FALSE(flags.back());
  toggle("Privacy").setIsOn(true);
  run_.step();
  EXPECT_TRUE(flags.back());
}

}  // namespace
}  // namespace lawh
