// The letter balloon: letters or digits by the activity, the sway, and the pop with its burst frames.
#include "shell/move_star.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/controls/text.h"
#include "loading_screen_fixture.h"
#include "platform/text_shaper.h"

namespace lawh {
namespace {

// The text as displayed, already shaped for Arabic; character() gives the plain letter or digit it
// came from. The tests compare the two through shapeArabic.
std::string shownText(const MoveStar& b) {
  return b.object().find("txt")->get<Text>()->text;
}
bool textShown(const MoveStar& b) {
  return b.object().find("txt")->activeSelf();
}

TEST(MoveStar, ShowsADigitFromZeroToEightInArabicIndicFormForTheNumbers) {
  LoadingScreenFixture screen;
  screen.open("Numbers");
  MoveStar& b = screen.balloon<MoveStar>(0);
  EXPECT_TRUE(b.ShowsDigits);
  // The character is hidden when the balloon first appears and shows within half a second, so
  // tests that read it wait that long.
  EXPECT_FALSE(textShown(b));
  screen.run.stepSeconds(0.5f);
  ASSERT_TRUE(textShown(b));
  const std::string digit = b.character();
  ASSERT_EQ(digit.size(), 1u);
  EXPECT_GE(digit[0], '0');
  EXPECT_LE(digit[0], '8');
  EXPECT_EQ(shownText(b), shapeArabic(digit));
  EXPECT_NE(shownText(b), digit) << "digits show as Arabic-Indic digits";
}

TEST(MoveStar, ShowsOneOfTheTwelveLettersOtherwise) {
  LoadingScreenFixture screen;
  screen.open("Letters");
  screen.run.stepSeconds(0.5f);
  // Putting the letters in a set also proves that there are no duplicates: a repeated letter would
  // leave fewer than twelve.
  const std::set<std::string> letters(std::begin(MoveStar::kLetters), std::end(MoveStar::kLetters));
  EXPECT_EQ(letters.size(), 12u);
  for (int i = 0; i < StarsController::kBalloonCount; ++i) {
    const MoveStar& b = screen.balloon<MoveStar>(i);
    EXPECT_FALSE(b.ShowsDigits);
    EXPECT_TRUE(letters.count(b.character())) << b.character();
    EXPECT_EQ(shownText(b), shapeArabic(b.character()));
  }
}

TEST(MoveStar, SwaysAboutItsStartAndRisesByItsSpeedEveryFrame) {
  LoadingScreenFixture screen;
  screen.open(std::nullopt);
  MoveStar& b = screen.alone<MoveStar>(0);
  // Starts the sway at a known phase. The angle grows by 0.05 radians a frame, so in frame 10 the
  // balloon stands 30 sin(0.5), about 14.4 units, to the right of StartX. The x is worked out from
  // StartX each time and does not drift, while y adds up frame by frame.
  b.Angle = 0;
  for (int frame = 1; frame <= 20; ++frame) {
    const float y = b.position().y;
    screen.run.step();
    EXPECT_NEAR(b.position().x, b.StartX + 30 * std::sin(0.05f * frame), 1e-3f);
    EXPECT_FLOAT_EQ(b.position().y, y + b.Speed);
  }
}

TEST(MoveStar, APopShowsTheBurstFramesThenStartsAgainWithANewCharacter) {
  LoadingScreenFixture screen;
  screen.open("Letters");
  screen.run.stepSeconds(0.5f);
  // Moved to the middle after the wait, so that the character is already visible and the balloon
  // has not risen away from the tap.
  MoveStar& b = screen.alone<MoveStar>(0);
  screen.run.tap(screen.centreOf(b.object()));
  EXPECT_EQ(screen.popsHeard(), 1);
  EXPECT_FALSE(b.CanMove);
  EXPECT_FALSE(textShown(b));
  // 0.018 s a frame: each burst frame shows for two frames of 1/60 s.
  const auto& frames = b.AnimationSprites;
  ASSERT_GE(frames.size(), 3u);
  const float y = b.position().y;
  screen.run.step(2);
  EXPECT_EQ(b.image()->sprite, frames[1]);
  EXPECT_FLOAT_EQ(b.position().y, y) << "it stops while it bursts";
  screen.run.tap(screen.centreOf(b.object()));
  EXPECT_EQ(screen.popsHeard(), 1) << "a balloon that is bursting does not pop again";
  // The balloon is parked at exactly kPoppedY once the burst ends, so comparing floats for
  // equality works here. The last burst frame stays on until the restart.
  screen.run.stepUntil([&] { return b.position().y == Balloon::kPoppedY; }, 60);
  EXPECT_EQ(b.image()->sprite, frames.back());
  // The restart brings back the first sprite, the movement and the character, and moves the
  // balloon away from its parking place. All four have to happen, or it would stay stuck or blank.
  screen.run.stepSeconds(0.3f);
  EXPECT_EQ(b.image()->sprite, frames.front());
  EXPECT_TRUE(b.CanMove);
  EXPECT_TRUE(textShown(b));
  EXPECT_NE(b.position().y, Balloon::kPoppedY);
}

}  // namespace
}  // namespace lawh
