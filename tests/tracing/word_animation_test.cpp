// The word animations of the letter and number levels: the short way to the glyph, the fade-in of the
// strokes, the picture tap, the number waits, and a teardown in the middle of the sequence.
#include "tracing/word_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/render/line_renderer.h"
#include "platform/skeleton/skeleton_animation.h"
#include "support/letter_activity_fixture.h"

namespace lawh {
namespace {

using testing::LetterActivityTest;

// Plays the word animations frame by frame and checks when the glyph, picture, title and sounds
// appear or go. The fixture opens a letter or number level, and a step then starts its sequence,
// so tests that change the animation's settings do so before that first step. Waiting is done in
// whole frames at 60 per second; the small amount taken off before rounding up keeps
// floating-point noise from adding a frame. Tap tests wait until the picture floats, and the last
// test compares a level reached through a teardown with the same level in a fresh run.
int framesFor(double seconds) {
  return int(std::ceil(seconds * 60 - 1e-3));
}

// One way to skip the word animation: either the level lies above newAniAddedToLvl, or removeAnim
// is set. Each case trips one condition alone: level 6 is above 5 with the flag off, and level 2
// is below 28 with the flag on.
struct ShortWay {
  const char* name;
  int level;
  int newAniAddedToLvl;
  bool removeAnim;
};

class WithoutWordAnimation : public LetterActivityTest, public ::testing::WithParamInterface<ShortWay> {};

TEST_P(WithoutWordAnimation, ALevelReachesTheGlyphAfterThreeSeconds) {
  const ShortWay& c = GetParam();
  openLetters(c.level);
  // Both fields must be set before the next step, because the level starts in it and chooses its
  // way there.
  letterAnimation()->NewAniAddedToLvl = c.newAniAddedToLvl;
  letterAnimation()->RemoveAnim = c.removeAnim;
  run.step();  // the level starts

  // Three seconds are 180 frames, so the glyph is still hidden after 179 and shows on the next
  // one. This pins the wait to the exact frame.
  run.step(framesFor(3) - 1);
  EXPECT_FALSE(letterObject()->activeSelf());
  run.step();
  EXPECT_TRUE(letterObject()->activeSelf());
  EXPECT_FALSE(letterAnimation()->ImgTrans->activeSelf()) << "no picture swung in";
  EXPECT_FALSE(letterAnimation()->AnimalAnimObj);
  // The glyph starts from the height a title comes to rest at, deep in the scene.
  float restY = letterAnimation()->object().position().y + LetterWordAnimation::kTitleRestY;
  EXPECT_NEAR(letterObject()->position().y, restY - 17.08f, 0.5f);
  EXPECT_GT(letterObject()->position().z, 40);
  ASSERT_TRUE(stepUntilStageOne());
}

INSTANTIATE_TEST_SUITE_P(Letters, WithoutWordAnimation,
                         ::testing::Values(ShortWay{"AboveNewAniAddedToLvl", 6, 5, false},
                                           ShortWay{"WithRemoveAnim", 2, 28, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LetterActivityTest, EveryLetterLevelHasItsWordAnimation) {
  openLetters(1);
  // Reads the value the scene itself sets. The short way is taken above this limit, so levels up
  // to 28 keep their animation.
  EXPECT_EQ(letterAnimation()->NewAniAddedToLvl, 28);
}

TEST_F(LetterActivityTest, TheStrokesFadeInWithinElevenFramesWhileTheTitleFadesOutOverEighteen) {
  openLetters(3);
  ASSERT_TRUE(stepUntilGlyphShows());  // the frame of the reveal has run: one fade step
  auto opaque = [&] {
    for (auto& stroke : tracing()->state().lineRenderers)
      if (stroke->material->color.a < 1) return false;
    // An empty list counts as not opaque, otherwise the check would pass with no strokes at all.
    return !tracing()->state().lineRenderers.empty();
  };
  Ref<Object> title = letterAnimation()->spineWord;
  // The reveal frame already counts as step 1. Nine more make 10, the next makes 11 and the
  // strokes are opaque; six more make 17 with the title still there, and the last makes 18.
  run.step(9);
  EXPECT_FALSE(opaque());
  run.step();
  EXPECT_TRUE(opaque()) << "after 11 steps";
  run.step(6);
  EXPECT_TRUE(title && title->activeSelf());
  run.step();
  // The title counts as gone whether it was destroyed or just switched off, so the reference is
  // tested before it is used.
  EXPECT_FALSE(title && title->activeSelf()) << "after 18 steps";
}

TEST_F(LetterActivityTest, TappingThePictureOfLetterTwelveSendsItsWordAndPlaysTheFish) {
  openLetters(12);
  run.step();
  LetterWordAnimation& ts = *letterAnimation();
  ASSERT_TRUE(run.stepUntil([&] { return ts.StartFloatImg; }, 60 * 15)) << "the picture floats at the side";
  ASSERT_TRUE(events->recorded().empty());
  // The picture's word may already have sounded during the sequence. Taking the time just before
  // the tap limits the checks below to what the tap started.
  double before = run.audio().time();

  run.tapWorld(ts.ImgTrans->position());

  ASSERT_EQ(events->recorded().size(), 1u);
  EXPECT_EQ(events->recorded()[0], (UsageEvents::Event{"Letter", {{"سمكة", ""}}}));
  EXPECT_TRUE(played("Voices/Letters/12/ImgVoice", 4, before));
  EXPECT_TRUE(played("Voices/Letters/12/Elem", 3, before));
  ASSERT_TRUE(ts.skelAnim);
  EXPECT_EQ(ts.skelAnim->animationName(), "animation");
  // The tap's animation is not left looping: after three seconds its name is empty again.
  run.stepSeconds(3);
  EXPECT_EQ(ts.skelAnim->animationName(), "") << "the picture stops again after 3 s";
}

TEST_F(LetterActivityTest, ATapBesideThePictureSendsNothing) {
  openLetters(12);
  run.step();
  LetterWordAnimation& ts = *letterAnimation();
  ASSERT_TRUE(run.stepUntil([&] { return ts.StartFloatImg; }, 60 * 15));
  // Twelve units above the picture's centre misses it. The wait is the same as in the test before,
  // so the place of the tap is what makes the difference.
  run.tapWorld(ts.ImgTrans->position() + Vec3{0, 12, 0});
  EXPECT_TRUE(events->recorded().empty());
}

struct NumberWait {
  int level;
  double seconds;
};

class NumberWaits : public LetterActivityTest, public ::testing::WithParamInterface<NumberWait> {};

TEST_P(NumberWaits, TheGlyphComesLevelTimesABeatAfterThePictureHasSwungIn) {
  openNumbers(GetParam().level);
  NumberWordAnimation& nts = *numberAnimation();
  // Taken before the first step, while the holder is still at rest, because the swing-in target is
  // measured from here.
  const Vec3 rest = nts.ImgTrans->position();
  run.step();
  // The picture has arrived when it is 70 units nearer in z than at rest and centred in x. Both
  // are needed, as one axis alone could match on the way.
  auto swungIn = [&] {
    Vec3 at = nts.ImgTrans->position();
    return std::fabs(at.z - (rest.z - 70)) < 1e-4f && std::fabs(at.x) < 1e-4f;
  };
  ASSERT_TRUE(run.stepUntil(swungIn, 60 * 10));
  EXPECT_TRUE(played("Voices/Numbers/" + std::to_string(GetParam().level) + "/ImgVoice", 2))
      << "the counting";
  EXPECT_TRUE(nts.AnimSkil);

  int frames = 0;
  // The cap of 1200 frames ends the loop if the glyph never comes, and the frame comparison then
  // fails instead of the test hanging.
  while (!letterObject()->activeSelf() && frames < 60 * 20) {
    run.step();
    ++frames;
  }
  // Level 10 waits 10.5 s, which is 630 frames. Level 1 waits 2.76 s, which is 165.6 frames and
  // rounds up to 166.
  EXPECT_EQ(frames, framesFor(GetParam().seconds));
  ASSERT_TRUE(stepUntilStageOne());
}

INSTANTIATE_TEST_SUITE_P(Numbers, NumberWaits, ::testing::Values(NumberWait{10, 10.5}, NumberWait{1, 2.76}));

TEST_F(LetterActivityTest, TappingTheNumberPictureSaysTheCountingAgain) {
  openNumbers(3);
  run.step();
  NumberWordAnimation& nts = *numberAnimation();
  ASSERT_TRUE(run.stepUntil([&] { return nts.StartFloatImg; }, 60 * 15));
  double before = run.audio().time();
  run.tapWorld(nts.ImgTrans->position());
  EXPECT_TRUE(played("Voices/Numbers/3/ImgVoice", 3, before));
  // Unlike a tap on a letter's picture, a tap on a number's picture records no usage event.
  EXPECT_TRUE(events->recorded().empty());
}

// Frames from the level start to the glyph, in a fresh run of the letter level.
int framesToGlyph(int level) {
  // A local runner with its own engine and settings, destroyed on return. The level is stored
  // before the scene starts, so that the scene opens on it.
  HeadlessRunner fresh;
  registerStandaloneTracingScenes(fresh.engine());
  fresh.engine().settings().setInt(keys::kSelectedLevel, level);
  fresh.start("Letter");
  fresh.step();
  LetterController& controller = *fresh.engine().find("LetterManager")->get<LetterController>();
  int frames = 0;
  // The controller may not have made its glyph yet, so the reference is checked before its active
  // flag.
  while (!(controller.LetterObj && controller.LetterObj->activeSelf()) && frames < 60 * 30) {
    fresh.step();
    ++frames;
  }
  return frames;
}

TEST_F(LetterActivityTest, ATeardownMidSequenceStopsEveryPendingStepAndTheNextLevelStartsClean) {
  // A fresh run first, so that the two runs never share the sound manager.
  const int fresh = framesToGlyph(2);

  openLetters(1);
  run.step();
  run.stepSeconds(2.5f);  // the title beats, the narration plays, the picture is not in yet
  LetterWordAnimation& ts = *letterAnimation();
  // These references turn false once their objects are destroyed, which is how the checks after
  // the teardown tell that level 1's title and glyph are gone.
  Ref<Object> oldTitle = ts.spineWord;
  Ref<Object> oldLetter = letterObject();
  ASSERT_TRUE(oldTitle);
  // The picture has not moved in yet, so this is still the holder's resting place, and the
  // teardown must leave it there.
  const Vec3 holderRest = ts.ImgTrans->localPosition();

  controller()->NextLevel();
  run.step();
  EXPECT_FALSE(oldTitle);
  EXPECT_FALSE(oldLetter);
  EXPECT_EQ(ts.ImgTrans->localPosition(), holderRest);
  EXPECT_FALSE(ts.ImgTrans->activeSelf());
  EXPECT_FALSE(ts.StartFloatImg);

  std::vector<AudioClipPtr> started;
  int frames = 0;
  while (!letterObject()->activeSelf() && frames < 60 * 30) {
    // Stepping one frame at a time collects the clips that start and still catches the exact frame
    // of the reveal.
    for (auto& c : stepListening(1)) started.push_back(c);
    ++frames;
  }
  // Both loops leave one opening step uncounted, and the level reached through NextLevel shows its
  // glyph one counted frame sooner. A fresh count of N therefore matches N - 1 here.
  EXPECT_EQ(frames + 1, fresh) << "level 2 runs as it does from a fresh start";
  // Another 120 frames, two seconds, give a leftover step of level 1 time to show itself by
  // starting a sound.
  for (auto& c : stepListening(120)) started.push_back(c);
  for (const char* name : {"Full", "ImgVoice", "Letter", "Elem"}) {
    auto levelOne = clip(std::string("Voices/Letters/1/") + name);
    auto levelTwo = clip(std::string("Voices/Letters/2/") + name);
    EXPECT_EQ(std::count(started.begin(), started.end(), levelOne), 0)
        << name << " of level 1 after the teardown";
    if (std::string(name) == "ImgVoice") {
      EXPECT_GE(std::count(started.begin(), started.end(), levelTwo), 1) << "the picture's word of level 2";
    }
  }
  EXPECT_EQ(run.engine().find("LettersPrefabs/1(Clone)"), nullptr) << "level 1's picture never came";
}

}  // namespace
}  // namespace lawh
