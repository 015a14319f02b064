// The opening fade: black at once, clear after 0.6 s, then out of the way.
#include "shell/fade_out_screen.h"

#include <gtest/gtest.h>

#include "engine/controls/image.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "scenes/scene_building.h"

namespace lawh {
namespace {

TEST(FadeOutScreen, MakesTheImageOpaqueThenFadesItOutInSixTenthsOfASecondAndHidesIt) {
  HeadlessRunner run;
  run.engine().registerScene("Opening", [](Scene& s) {
    Object& black = uiFill(makeCanvas(s, "Canvas", 0), "Black");
    // The image starts at alpha 0.2, so the alpha of 1 read after the start can only come from the
    // component.
    addImage(black, nullptr, Color::black().withAlpha(0.2f));
    black.add<FadeOutScreen>();
  });
  run.start("Opening");
  Object& black = *run.find("Black");
  EXPECT_FLOAT_EQ(black.get<UiImage>()->color.a, 1);
  run.stepSeconds(0.3f);
  // Midway the test asks just for a value strictly between 0 and 1, which leaves the curve of the
  // fade free. The end is exact: alpha 0 and the object inactive.
  const float halfway = black.get<UiImage>()->color.a;
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 1);
  run.stepSeconds(0.3f);
  EXPECT_FLOAT_EQ(black.get<UiImage>()->color.a, 0);
  EXPECT_FALSE(black.activeSelf());
}

}  // namespace
}  // namespace lawh
