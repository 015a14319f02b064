// The stage themes: seven for stage one and twelve for stage two, each with every entry the engine
// reads, covering the finishing kinds and rolling types.
#include "tracing/tracing_themes.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/templates.h"

namespace lawh {
namespace {

// Builds the theme tables from a headless engine and checks them in two passes: first that the
// parallel lists agree in length, then that the entries hold usable textures, sounds and template
// names. The lists are tied together by index alone, so entry i in each of them describes theme i.
// The runner is declared before the tables because their initialiser needs its engine. Each test
// gets a fresh pair, so no test can lean on an earlier one having passed.
struct Themes : ::testing::Test {
  HeadlessRunner run;
  TracingThemes t = makeTracingThemes(run.engine());
};

TEST_F(Themes, EveryStageOneListHasAnEntryPerTheme) {
  ASSERT_EQ(t.stageOneCount(), kStageOneThemes);
  // Collecting the sizes in one loop keeps the check short, but a failure shows just the number,
  // not which list is off. A new parallel list has to be added here by hand.
  for (std::size_t n :
       {t.Stage1SecondTex.size(), t.Stage1_DotsTextures.size(), t.Stage1MovableSprite_Head.size(),
        t.Stage_1_SpinePrefabs.size(), t.AnimationType_S1.size(), t.Stage_1_RollingType.size(),
        t.Stage_1_MovableObjParticle.size(), t.Stage1Particles.size(), t.SFX_MovableObj_1.size(),
        t.SFX_MovableObj_1_After.size(), t.SFX_MovableObjEnd_1.size()})
    EXPECT_EQ(n, std::size_t(kStageOneThemes));
}

TEST_F(Themes, EveryStageTwoListHasAnEntryPerTheme) {
  ASSERT_EQ(t.stageTwoCount(), kStageTwoThemes);
  for (std::size_t n :
       {t.Stage2SecondTex.size(), t.Stage2_DotsTextures.size(), t.Stage_2_SpinePrefabs.size(),
        t.AnimationType_S2.size(), t.Stage_2_IsRollingTexture.size(), t.Stage_2_MovableObjParticle.size(),
        t.Stage_2_DragSprites.size(), t.Stage_2_EaseTypeLinear.size(), t.Stage2MulMovableObj.size(),
        t.Stage2Particles.size(), t.SFX_MovableObj_2.size(), t.SFX_Drag_S2.size()})
    EXPECT_EQ(n, std::size_t(kStageTwoThemes));
}

TEST_F(Themes, PicturesSoundsAndTemplatesAllExist) {
  Templates& templates = run.engine().templates();
  // An empty name passes, so a theme may go without a particle effect, while a name that is given
  // must be registered. The figures and movable objects below call has directly and get no such
  // allowance.
  auto named = [&](const std::string& name) { return name.empty() || templates.has(name); };
  for (int i = 0; i < kStageOneThemes; ++i) {
    SCOPED_TRACE("stage-one theme " + std::to_string(i));
    EXPECT_TRUE(t.Stage1Textures[std::size_t(i)] && t.Stage1SecondTex[std::size_t(i)] &&
                t.Stage1_DotsTextures[std::size_t(i)]);
    // The sprite entry must itself be non-null, since it is dereferenced to reach its texture.
    EXPECT_TRUE(t.Stage1MovableSprite_Head[std::size_t(i)]->texture);
    EXPECT_TRUE(t.SFX_MovableObj_1[std::size_t(i)] && t.SFX_MovableObj_1_After[std::size_t(i)] &&
                t.SFX_MovableObjEnd_1[std::size_t(i)]);
    EXPECT_TRUE(templates.has(t.Stage_1_SpinePrefabs[std::size_t(i)]));
    EXPECT_TRUE(named(t.Stage_1_MovableObjParticle[std::size_t(i)]) &&
                named(t.Stage1Particles[std::size_t(i)]));
  }
  for (int i = 0; i < kStageTwoThemes; ++i) {
    SCOPED_TRACE("stage-two theme " + std::to_string(i));
    EXPECT_TRUE(t.Stage2Textures[std::size_t(i)] && t.Stage2SecondTex[std::size_t(i)] &&
                t.Stage2_DotsTextures[std::size_t(i)]);
    EXPECT_TRUE(t.Stage_2_DragSprites[std::size_t(i)]->texture);
    EXPECT_TRUE(t.SFX_MovableObj_2[std::size_t(i)] && t.SFX_Drag_S2[std::size_t(i)]);
    EXPECT_TRUE(templates.has(t.Stage_2_SpinePrefabs[std::size_t(i)]));
    for (auto& m : t.Stage2MulMovableObj[std::size_t(i)].templates) EXPECT_TRUE(templates.has(m)) << m;
  }
}

TEST_F(Themes, CoverEveryFinishingKindAndBothRollingDirections) {
  std::set<AnimationType> one(t.AnimationType_S1.begin(), t.AnimationType_S1.end());
  // Set equality works both ways: each of the three kinds occurs in some stage-one theme, and no
  // fourth kind does. Stage two is checked by the number of distinct kinds alone.
  EXPECT_EQ(one, (std::set<AnimationType>{AnimationType::Normal, AnimationType::MoveObjAfter,
                                          AnimationType::SecondMask}));
  std::set<AnimationType> two(t.AnimationType_S2.begin(), t.AnimationType_S2.end());
  EXPECT_EQ(two.size(), 4u);
  std::set<RollingType> rolling(t.Stage_1_RollingType.begin(), t.Stage_1_RollingType.end());
  EXPECT_TRUE(rolling.count(RollingType::Ver) && rolling.count(RollingType::Hor));
  // A multi-object run has two or three objects, and only those themes have any.
  for (int i = 0; i < kStageTwoThemes; ++i) {
    std::size_t k = t.Stage2MulMovableObj[std::size_t(i)].templates.size();
    if (t.AnimationType_S2[std::size_t(i)] == AnimationType::MoveObjAfterMul) {
      EXPECT_GE(k, 2u);
      EXPECT_LE(k, 3u);
    } else {
      // A theme of another kind must have an empty list, so even one registered template left
      // behind there fails.
      EXPECT_EQ(k, 0u);
    }
  }
}

}  // namespace
}  // namespace lawh
