// The activity controller of the letter and number screens: the level buttons at the ends of the map,
// the glyph texts, the theme bags, replaying a level, the background and the tooltips.
#include "tracing/letter_controller.h"

#include <set>

#include "engine/controls/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "platform/text_shaper.h"
#include "support/letter_activity_fixture.h"

namespace lawh {
namespace {

using testing::LetterActivityTest;

struct EdgeCase {
  const char* scene;
  int level;
  bool nextUsable, backUsable;
};

// The parameter interface is added on its own because LetterActivityTest already brings the
// GoogleTest base class; TestWithParam would bring a second one.
class LevelButtons : public LetterActivityTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(LevelButtons, AreUnusableBeyondTheFirstAndLastLevel) {
  const EdgeCase& c = GetParam();
  open(c.scene, c.level);
  run.step();
  EXPECT_EQ(controller()->BtnNextLevel->interactable, c.nextUsable);
  EXPECT_EQ(controller()->BtnBackLevel->interactable, c.backUsable);
}

// For both scenes the rows take each end of the map and a level next to it, so a limit that is off
// by one shows up: letters end at 28, numbers at 10.
INSTANTIATE_TEST_SUITE_P(
    MapEnds, LevelButtons,
    ::testing::Values(EdgeCase{"Letter", 1, true, false}, EdgeCase{"Letter", 2, true, true},
                      EdgeCase{"Letter", 27, true, true}, EdgeCase{"Letter", 28, false, true},
                      EdgeCase{"Number", 1, true, false}, EdgeCase{"Number", 9, true, true},
                      EdgeCase{"Number", 10, false, true}));

TEST_F(LetterActivityTest, NextLevelRunsTheFollowingLevel) {
  openLetters(4);
  run.step();
  controller()->NextLevel();
  run.step();
  // The stored selection moves from 4 to 5, and the voice path, word and tick order below must all
  // belong to level 5, so a level that changed only in part fails.
  EXPECT_EQ(settings().getInt(keys::kSelectedLevel), 5);
  EXPECT_EQ(controller()->VoicePath, "Voices/Letters/5");
  // The label is expected to hold shaped text, so the literal goes through the same shaper before
  // the comparison.
  EXPECT_EQ(controller()->TxtWord->text, shapeArabic("جزرة"));
  EXPECT_EQ(tracing()->state().tickOrder, (std::vector<int>{1, 2, -1}));
  EXPECT_EQ(settings().getString(keys::kLastSceneOpened), "Letter");
}

struct GlyphCase {
  int level;
  const char* glyph;
  const char* word;
};

class LetterTexts : public LetterActivityTest, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(LetterTexts, ShowTheLevelsGlyphAndWord) {
  openLetters(GetParam().level);
  run.step();
  EXPECT_EQ(controller()->TxtLetter->text, shapeArabic(GetParam().glyph));
  EXPECT_EQ(controller()->TxtWord->text, shapeArabic(GetParam().word));
}

INSTANTIATE_TEST_SUITE_P(Letters, LetterTexts,
                         ::testing::Values(GlyphCase{1, "أ", "أسد"}, GlyphCase{12, "س", "سمكة"},
                                           GlyphCase{25, "ن", "نملة"}, GlyphCase{26, "هـ", "هرة"},
                                           GlyphCase{27, "و", "ورقة"}));

TEST_F(LetterActivityTest, NumberLevelsShowTheirNumberAsWordAndGlyph) {
  openNumbers(10);
  run.step();
  EXPECT_EQ(controller()->TxtWord->text, shapeArabic("10"));
  EXPECT_EQ(controller()->TxtLetter->text, shapeArabic("10"));
  EXPECT_EQ(controller()->VoicePath, "Voices/Numbers/10");
  // Two strokes that share no tick: 1 to 2, then 3 to 4.
  EXPECT_EQ(tracing()->state().tickOrder, (std::vector<int>{1, 3}));
}

TEST_F(LetterActivityTest, ABagOfTwelveStageTwoThemesGivesTwelveDifferentThemesBeforeAnyRepeats) {
  openLetters(1);
  run.step();
  ASSERT_EQ(controller()->stageTwoCount(), 12);
  // Counts on a full bag at the start: an earlier stage-two draw would spread each round over two
  // bags, where a theme could come twice.
  for (int round = 0; round < 3; ++round) {
    std::set<int> drawn;
    for (int i = 0; i < 12; ++i) {
      // Stage-one draws in between bring the exclusion rules into play.
      if (i % 3 == 0) controller()->GetRandomNum_S1();
      int theme = controller()->GetRandomNum_S2();
      EXPECT_GE(theme, 0);
      EXPECT_LT(theme, 12);
      drawn.insert(theme);
    }
    // Twelve draws from the values 0 to 11 give a set of twelve only if each theme came exactly
    // once.
    EXPECT_EQ(drawn.size(), 12u) << "round " << round;
  }
}

TEST_F(LetterActivityTest, ReturnReplaysTheLevelFromTheWordAnimationWithStageOneSelected) {
  settings().setInt(keys::letterCompleted(3), 1);
  openLetters(3);
  ASSERT_TRUE(stepUntilStageOne());
  // Kept only to compare addresses after the replay; it is not dereferenced, as the object may be
  // gone by then.
  Object* firstLetter = letterObject();
  stages()->SelectStage2();
  run.step(2);
  ASSERT_EQ(tracing()->state().currentStage, TracingEngine::Stage::two);
  // Taken before Return, so that the narration of the first run cannot satisfy the check below.
  double before = run.audio().time();

  controller()->Return();
  run.step();

  EXPECT_NE(letterObject(), firstLetter);
  EXPECT_EQ(settings().getInt(keys::kSelectedLevel), 3);
  EXPECT_FALSE(letterObject()->activeSelf()) << "the glyph waits for the word animation";
  EXPECT_TRUE(played("Voices/Letters/3/Full", 3, before - 1e-6)) << "the narration starts again";
  EXPECT_TRUE(letterAnimation()->spineWord) << "the title is back";
  EXPECT_EQ(run.engine().find("SelectedStar")->parent(), &stageButton(1).object());
  EXPECT_TRUE(stageButton(2).interactable);
  EXPECT_FALSE(stageButton(3).interactable);

  // The glyph was hidden just after the replay began, so this shows that the word animation still
  // leads on to stage one.
  ASSERT_TRUE(stepUntilStageOne());
  EXPECT_EQ(tracing()->state().currentStage, TracingEngine::Stage::one);
}

TEST_F(LetterActivityTest, ChangeBGColoursTheBackgroundDarkVioletForThemeTenOnly) {
  openLetters(1);
  run.step();
  controller()->ChangeBG(10);
  // The components are 36/255 for red and 126/255 for blue.
  EXPECT_EQ(controller()->BGImage->color, Color(0.14117648f, 0, 0.49411765f, 1));
  // Called after theme 10 on purpose: it shows that another theme puts the white back rather than
  // leaving the violet.
  controller()->ChangeBG(3);
  EXPECT_EQ(controller()->BGImage->color, Color::white());
}

TEST_F(LetterActivityTest, ATooltipDimsTheScreenMarksItsButtonAndClosesAfterTwoAndAHalfSeconds) {
  openLetters(1);
  run.step();
  controller()->StartTooltip(2);
  run.step();
  EXPECT_TRUE(controller()->ToolTip_2->activeSelf());
  EXPECT_FALSE(controller()->ToolTip_1->activeSelf());
  EXPECT_TRUE(controller()->BlackScreen->object().activeSelf());
  EXPECT_EQ(run.engine().find("SelectedStar")->parent(), &stageButton(2).object());
  // By half a second the dimming has reached its full 0.7.
  run.stepSeconds(0.5f);
  EXPECT_NEAR(controller()->BlackScreen->color.a, 0.7f, 1e-3);
  // The single frame, 0.5 s and 2.0 s add up to just over 2.5 s, so the tooltip must have closed
  // by now.
  run.stepSeconds(2.0f);
  EXPECT_FALSE(controller()->ToolTip_2->activeSelf());
  EXPECT_FALSE(controller()->BlackScreen->object().activeSelf());
}

}  // namespace
}  // namespace lawh
