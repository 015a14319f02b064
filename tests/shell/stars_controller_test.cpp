// The balloon spawner: the activity stored by the menu picks the balloons, four of them, over the
// loading area it reads from its rectangle.
#include "shell/stars_controller.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "loading_screen_fixture.h"

namespace lawh {
namespace {

// Opens the loading screen through a fixture, with or without a stored activity, and inspects the
// balloons placed under the spawner's object. The parameterised test checks their number and kind
// for each activity; the plain test checks the area read from the rectangle and that each
// balloon's start, speed and scale stay in range.
struct ActivityCase {
  std::optional<std::string> activity;
  std::string balloon;
};

class BalloonsForActivity : public ::testing::TestWithParam<ActivityCase> {};

TEST_P(BalloonsForActivity, FourBalloonsOfTheActivitysKind) {
  LoadingScreenFixture screen;
  screen.open(GetParam().activity);
  Object& parent = screen.balloons();
  ASSERT_EQ(parent.childCount(), StarsController::kBalloonCount);
  for (const auto& b : parent.children()) EXPECT_EQ(b->name(), GetParam().balloon + "(Clone)");
}

// Only Shapes and Colors have a balloon of their own; the other activities, and no stored
// activity, give StarBalloon.
INSTANTIATE_TEST_SUITE_P(
    LoadingAnimToPlay, BalloonsForActivity,
    ::testing::Values(ActivityCase{std::nullopt, "StarBalloon"}, ActivityCase{"Letters", "StarBalloon"},
                      ActivityCase{"Numbers", "StarBalloon"}, ActivityCase{"Shapes", "ShapeBalloon"},
                      ActivityCase{"Colors", "ColorBalloon"}, ActivityCase{"Paint", "StarBalloon"}));

TEST(StarsController, ReadsTheLoadingAreaFromItsRectangleAndSpreadsTheBalloonsOverIt) {
  LoadingScreenFixture screen;
  screen.open("Shapes");
  const auto& spawner = *screen.balloons().get<StarsController>();
  EXPECT_FLOAT_EQ(spawner.CanvasWidth, 1920);
  EXPECT_FLOAT_EQ(spawner.CanvasHeight, 1080);
  for (int i = 0; i < StarsController::kBalloonCount; ++i) {
    const Balloon& b = screen.balloon<Balloon>(i);
    // Measured from the centre: 1920 / 2.2 is about 872.7 to either side.
    EXPECT_LE(std::fabs(b.StartX), 1920 / 2.2f);
    EXPECT_GE(b.StartY, -1080);
    // The upper bound lies a fifth of the height above the area: 1080 + 216 = 1296.
    EXPECT_LE(b.StartY, 1080 + 1080 / 5.0f);
    EXPECT_GE(b.Speed, 1);
    EXPECT_LE(b.Speed, 4);
    const float scale = screen.balloons().child(i)->localScale().x;
    EXPECT_GE(scale, 0.7f);
    EXPECT_LE(scale, 0.95f);
  }
}

}  // namespace
}  // namespace lawh
