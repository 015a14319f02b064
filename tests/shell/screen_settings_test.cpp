// Screen settings: orientation switches and the end of mouse synthesis from touches.
#include "shell/screen_settings.h"

#include <gtest/gtest.h>

#include "engine/app_services.h"
#include "engine/headless_runner.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace lawh {
namespace {

// Checks three small components against the engine state they change. Two set the app's
// orientation, called in alternation so that a call without effect would show. The third is
// present in only one of two otherwise equal runs, which isolates its effect on the pointer.
TEST(ScreenSettings, OrientationComponentsSetLandscapeLeftOrPortrait) {
  HeadlessRunner run;
  run.engine().registerScene("S", [](Scene& s) {
    Object& o = s.create("Screen");
    o.add<screenscr>();
    o.add<testOrientationScr>();
  });
  run.start("S");
  Object& o = *run.find("Screen");
  AppServices& app = run.engine().app();
  o.get<screenscr>()->screen(false);
  EXPECT_EQ(app.orientation(), Orientation::Portrait);
  o.get<screenscr>()->screen(true);
  EXPECT_EQ(app.orientation(), Orientation::LandscapeLeft);
  o.get<testOrientationScr>()->orientationPortrait();
  EXPECT_EQ(app.orientation(), Orientation::Portrait);
  o.get<testOrientationScr>()->orientationLand();
  EXPECT_EQ(app.orientation(), Orientation::LandscapeLeft);
}

TEST(ScreenSettings, AfterDisableSimulateMouseAsTouchAFingerNoLongerDrivesThePointer) {
  // The run without the component is the control: it shows that a finger does drive the pointer by
  // default.
  for (bool disabled : {false, true}) {
    HeadlessRunner run;
    run.engine().registerScene("S", [disabled](Scene& s) {
      if (disabled) s.create("Input").add<DisableSimulateMouseAsTouch>();
    });
    run.start("S");
    run.touchDown({100, 100});
    run.step();
    // The touch itself arrives in both runs; only the pointer made from it differs.
    EXPECT_EQ(run.engine().input().touchCount(), 1);
    EXPECT_EQ(run.engine().input().pointerHeld(), !disabled) << (disabled ? "disabled" : "by default");
  }
}

}  // namespace
}  // namespace lawh
