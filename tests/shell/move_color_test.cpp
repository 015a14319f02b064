// The colour balloon: a tap splashes its blot of paint once, until the blot has faded again.
#include "shell/move_color.h"

#include <gtest/gtest.h>

#include "loading_screen_fixture.h"

namespace lawh {
namespace {

// The activity is stored before the balloons appear, so that the spawner picks colour balloons;
// balloon() relies on that when it asks child 0 for its MoveColor.
struct ColorBalloonTest : ::testing::Test {
  void SetUp() override { screen.open("Colors"); }
  MoveColor& balloon() { return screen.balloon<MoveColor>(0); }
  Object& blot() { return *balloon().object().find("Image"); }
  LoadingScreenFixture screen;
};

TEST_F(ColorBalloonTest, TappedTwiceInARowItPopsOnce) {
  MoveColor& b = screen.alone<MoveColor>(0);
  const Vec2 at = screen.centreOf(b.object());
  screen.run.tap(at);
  // The second tap lands on the same spot, as a popped balloon stays where it is. Popped is still
  // set, so the tap is ignored and one pop is heard.
  screen.run.tap(at);
  EXPECT_TRUE(b.Popped);
  EXPECT_EQ(screen.popsHeard(), 1);
  EXPECT_EQ(b.image()->sprite, b.AnimationSprites.back());
}

TEST_F(ColorBalloonTest, TheBlotSplashesHoldsFadesAndTheBalloonStartsAgain) {
  MoveColor& b = screen.alone<MoveColor>(0);
  const auto first = b.image()->sprite;
  const Color colour = Balloon::kColors[b.ColorIndex];
  screen.run.tap(screen.centreOf(b.object()));
  // Read after the tap, because the balloon rises until it is popped.
  const float y = b.position().y;
  // The blot is full size by 0.4 s and holds for 2 s, until about 2.4 s. The checks fall at 0.4 s
  // and 2.3 s, still opaque, at 2.5 s, already fading, and at 4.5 s, when the fade is over and the
  // balloon has been reset.
  screen.run.stepSeconds(0.4f);
  EXPECT_NEAR(blot().localScale().x, 1, 1e-4f);
  EXPECT_NEAR(blot().get<UiImage>()->color.a, 1, 1e-4f);
  EXPECT_FLOAT_EQ(blot().get<UiImage>()->color.r, colour.r);
  EXPECT_FLOAT_EQ(b.position().y, y) << "a popped balloon stays";
  screen.run.stepSeconds(1.9f);
  EXPECT_NEAR(blot().get<UiImage>()->color.a, 1, 1e-4f) << "held for 2 s";
  screen.run.stepSeconds(0.2f);
  EXPECT_LT(blot().get<UiImage>()->color.a, 1) << "then fading out over 2 s";
  EXPECT_TRUE(b.Popped);
  screen.run.stepSeconds(2);
  EXPECT_FALSE(b.Popped);
  EXPECT_FLOAT_EQ(blot().localScale().x, 0);
  EXPECT_EQ(b.image()->sprite, first);
  // The restart gave the balloon a new place, so it is put back in the middle of the screen, where
  // the tap can hit it.
  screen.alone<MoveColor>(0);
  screen.run.tap(screen.centreOf(b.object()));
  EXPECT_TRUE(b.Popped);
  EXPECT_EQ(screen.popsHeard(), 2) << "once the blot has faded it can pop again";
}

TEST_F(ColorBalloonTest, ItsBlotIsAPaintSpriteAndBothImagesTakeItsColour) {
  for (int i = 0; i < StarsController::kBalloonCount; ++i) {
    MoveColor& b = screen.balloon<MoveColor>(i);
    ASSERT_GE(b.AnimationSprites.size(), 3u);
    // The last two sprites are not blots, so the index stays below size - 2: with five sprites it
    // would be 0, 1 or 2. The size check above keeps at least one blot to choose from.
    EXPECT_LT(b.BlotIndex, int(b.AnimationSprites.size()) - 2);
    const Object& paint = *b.object().find("Image");
    EXPECT_EQ(paint.get<UiImage>()->sprite, b.AnimationSprites[b.BlotIndex]);
    const Color c = Balloon::kColors[b.ColorIndex];
    EXPECT_EQ(b.image()->color, c);
    EXPECT_FLOAT_EQ(paint.get<UiImage>()->color.g, c.g);
  }
}

}  // namespace
}  // namespace lawh
