// The screen orientation switches.
#include "shell/screen_orientation.h"

#include <gtest/gtest.h>

#include "engine/app_services.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace lawh {
namespace {

// Calls the orientation component's methods and reads the result back from the engine's app
// services. The calls alternate between portrait and landscape, so from the second one on an
// expectation can't pass on the value left by the call before it.
TEST(ScreenOrientation, SetsLandscapeLeftOrPortrait) {
  HeadlessRunner run;
  run.engine().registerScene("S", [](Scene& s) {
    Object& o = s.create("Screen");
    o.add<ScreenOrientation>();
  });
  run.start("S");
  Object& o = *run.find("Screen");
  AppServices& app = run.engine().app();
  o.get<ScreenOrientation>()->screen(false);
  EXPECT_EQ(app.orientation(), Orientation::Portrait);
  o.get<ScreenOrientation>()->screen(true);
  EXPECT_EQ(app.orientation(), Orientation::LandscapeLeft);
  o.get<ScreenOrientation>()->orientationPortrait();
  EXPECT_EQ(app.orientation(), Orientation::Portrait);
  o.get<ScreenOrientation>()->orientationLand();
  EXPECT_EQ(app.orientation(), Orientation::LandscapeLeft);
}

}  // namespace
}  // namespace lawh
