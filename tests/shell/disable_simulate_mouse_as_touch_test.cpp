// The end of mouse synthesis from touches.
#include "shell/disable_simulate_mouse_as_touch.h"

#include <gtest/gtest.h>

#include "engine/headless_runner.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace lawh {
namespace {

TEST(DisableSimulateMouseAsTouch, AfterDisableSimulateMouseAsTouchAFingerNoLongerDrivesThePointer) {
  // The pass with false proves that a finger drives the pointer by default; without it, a touch
  // that never arrived would look like success. The touch count is 1 in both passes, so real
  // touches go on while the synthesis ends.
  for (bool disabled : {false, true}) {
    HeadlessRunner run;
    run.engine().registerScene("S", [disabled](Scene& s) {
      if (disabled) s.create("Input").add<DisableSimulateMouseAsTouch>();
    });
    run.start("S");
    run.touchDown({100, 100});
    run.step();
    EXPECT_EQ(run.engine().input().touchCount(), 1);
    EXPECT_EQ(run.engine().input().pointerHeld(), !disabled) << (disabled ? "disabled" : "by default");
  }
}

}  // namespace
}  // namespace lawh
