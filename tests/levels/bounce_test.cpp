// The pop-in of the numbered level buttons: later numbers later, with their own sound unless muted.
#include "levels/bounce.h"

#include <gtest/gtest.h>

#include "level_map_fixture.h"

namespace lawh {
namespace {

TEST(Bounce, EachButtonPopsInAfterItsNumberTimesShowSpeedOverTwentyEightPlusAThirdOfASecond) {
  LevelMapFixture map(false, 28);
  map.open();
  // The delay is n * 1.2 / 28 + 0.3 seconds: about 0.343 for button 1 and 1.5 for button 28. The
  // steps below stop just before and just after each of these, at 0.33 and 0.38, then at 1.48 and
  // 1.53.
  EXPECT_FLOAT_EQ(map.button(1).get<Bounce>()->delayFor(1), 1.2f / 28 + 0.3f);
  EXPECT_FLOAT_EQ(map.button(28).get<Bounce>()->delayFor(28), 1.5f);
  EXPECT_FLOAT_EQ(map.button(1).localScale().x, 0);
  map.run.stepSeconds(0.33f);
  EXPECT_FLOAT_EQ(map.button(1).localScale().x, 0);
  map.run.stepSeconds(0.05f);
  EXPECT_GT(map.button(1).localScale().x, 0);
  EXPECT_FLOAT_EQ(map.button(28).localScale().x, 0);
  map.run.stepSeconds(1.1f);  // 1.48 s
  EXPECT_FLOAT_EQ(map.button(28).localScale().x, 0);
  map.run.stepSeconds(0.05f);
  EXPECT_GT(map.button(28).localScale().x, 0);
  map.run.stepSeconds(0.6f);
  EXPECT_FLOAT_EQ(map.button(28).localScale().x, 1);
}

TEST(Bounce, PlaysItsOwnSoundAsItStartsToGrowUnlessTheMusicIsMuted) {
  for (bool muted : {false, true}) {
    LevelMapFixture map(false, 28);
    map.open();
    // Set after the screen opens but before the first button's delay ends, so the flag has to be
    // read when the button starts to grow.
    SoundManager::Instance(map.run.engine()).isSoundMuted = muted;
    map.run.stepSeconds(0.33f);
    auto& pop = *map.button(1).get<AudioSource>();
    // At 0.33 s neither pass may have played; 0.05 s later the delay of 0.343 s is over and only
    // the unmuted one has.
    EXPECT_FALSE(map.run.audio().lastPlay(pop.sourceId()));
    map.run.stepSeconds(0.05f);
    EXPECT_EQ(bool(map.run.audio().lastPlay(pop.sourceId())), !muted) << "muted " << muted;
  }
}

}  // namespace
}  // namespace lawh
