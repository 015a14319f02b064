// The shape balloon: a shape picture that rises and spins, and bursts while it keeps rising.
#include "shell/move_shape.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "loading_screen_fixture.h"

namespace lawh {
namespace {

TEST(MoveShape, ShowsOneOfItsShapesAndSpinsAtFourToTenDegreesASecond) {
  LoadingScreenFixture screen;
  screen.open("Shapes");
  MoveShape& b = screen.alone<MoveShape>(0);
  EXPECT_EQ(b.image()->sprite, b.ShapesSprites[b.ShapeIndex]);
  EXPECT_GE(b.SpinRate, 4);
  EXPECT_LE(b.SpinRate, 10);
  const float angle = b.object().localEulerAngles().z, y = b.position().y;
  // The spin goes by seconds and the rise by frames: one second turns the shape by SpinRate
  // degrees and lifts it by 60 times Speed. Starting from the middle leaves room to rise without a
  // restart.
  screen.run.stepSeconds(1);
  EXPECT_NEAR(b.object().localEulerAngles().z, angle + b.SpinRate, 1e-2f);
  EXPECT_FLOAT_EQ(b.position().y, y + 60 * b.Speed);
}

TEST(MoveShape, BurstsWhileItKeepsRisingThenStartsAgain) {
  LoadingScreenFixture screen;
  screen.open("Shapes");
  MoveShape& b = screen.alone<MoveShape>(0);
  screen.run.tap(screen.centreOf(b.object()));
  EXPECT_EQ(screen.popsHeard(), 1);
  // Taken after the tap, so that the next two frames account for the whole difference of 2 * Speed
  // while the burst is already running.
  const float y = b.position().y;
  screen.run.step(2);
  EXPECT_EQ(b.image()->sprite, b.AnimationSprites[1]);
  EXPECT_FLOAT_EQ(b.position().y, y + 2 * b.Speed);
  // The balloon only rises while it bursts, so a y below the earlier one means it has been sent to
  // kPoppedY. It still shows the last burst sprite there and takes a shape again within 0.3 s.
  ASSERT_TRUE(screen.run.stepUntil([&] { return b.position().y < y; }, 60));
  EXPECT_FLOAT_EQ(b.position().y, Balloon::kPoppedY);
  EXPECT_EQ(b.image()->sprite, b.AnimationSprites.back());
  screen.run.stepSeconds(0.3f);
  const auto& shapes = b.ShapesSprites;
  EXPECT_NE(std::find(shapes.begin(), shapes.end(), b.image()->sprite), shapes.end());
}

}  // namespace
}  // namespace lawh
