// The floating loading picture: its local y follows 5 sin(5 t) - 1 while StartFloat is set.
#include "shell/floating.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "scenes/scene_building.h"

namespace lawh {
namespace {

TEST(Floating, BobsTheLocalYWhileStartFloatIsSetAndLeavesXAlone) {
  HeadlessRunner run;
  run.engine().registerScene("Loading", [](Scene& s) {
    // The start y of 300 lies far outside the curve, which runs from -6 to 4, so a single write to
    // y would show while the float is off.
    uiBox(makeCanvas(s, "Canvas", 0), "LoadingImg", {0.5f, 0.5f}, {40, 300}, {100, 100}).add<Floating>();
  });
  run.start("Loading");
  Object& img = *run.find("LoadingImg");
  run.step(10);
  EXPECT_EQ(img.rect()->anchoredPosition, (Vec2{40, 300})) << "still until StartFloat is set";
  img.get<Floating>()->StartFloat = true;
  for (int i = 0; i < 30; ++i) {
    run.step();
    // The time is read after the step, so it is the time the picture's y follows. At t = 0.2 the y
    // is 5 sin(1) - 1, about 3.21: the curve replaces the starting 300 and is not added to it.
    const float t = float(run.engine().time().sinceStart);
    EXPECT_NEAR(img.rect()->anchoredPosition.y, 5 * std::sin(5 * t) - 1, 1e-4f);
    EXPECT_FLOAT_EQ(img.rect()->anchoredPosition.x, 40);
  }
}

}  // namespace
}  // namespace lawh
