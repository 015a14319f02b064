// The story's book: swipes longer than a quarter of the screen turn it, right to left; a turn locks
// the book until it ends (a second after reaching the last page); replay and the intro rebuild it.
#include "stories/navigate_with_flip.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/ui.h"
#include "platform/skeleton/skeleton_animation.h"
#include "stories/story_fixture.h"
#include "stories/the_end_animations.h"

namespace lawh {
namespace {

using Book = StoryFixture;

struct SwipeCase {
  float dx;          // pixels, at the 1920 pixels wide headless screen
  int startPage;     // 0-based
  int expectedPage;  // after the swipe and a full turn
};

class BookSwipe : public StoryFixture, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(BookSwipe, TurnsOnlyWhenLongerThanAQuarterOfTheScreenRightToLeft) {
  startStory();
  turnForwardTo(GetParam().startPage);
  run.stepSeconds(0.5f);
  // Centres the drag on the screen: a dx of 481 runs from 719.5 to 1200.5. It also climbs 60
  // pixels, which must not count towards the length.
  const float x0 = 960 - GetParam().dx / 2;
  run.drag({{x0, 300}, {x0 + GetParam().dx / 2, 330}, {x0 + GetParam().dx, 360}});
  // Longer than a full turn of about 1.2 s, so a turn that did start has ended and released the
  // lock.
  run.stepSeconds(2);
  EXPECT_EQ(book().CurrentSceneIndex, GetParam().expectedPage);
  EXPECT_FALSE(book().IsAnimatingThePage);
}

// A quarter of 1920 is 480 and the comparison is strict, so 480 does nothing and 481 turns the
// page, in both directions. On the first and last page a long enough swipe towards the missing
// side leaves the index alone.
INSTANTIATE_TEST_SUITE_P(Drags, BookSwipe,
                         ::testing::Values(SwipeCase{480, 0, 0},    // exactly a quarter
                                           SwipeCase{481, 0, 1},    // to the right: the next page
                                           SwipeCase{-481, 0, 0},   // to the left on the first page
                                           SwipeCase{-481, 1, 0},   // to the left: the previous page
                                           SwipeCase{-480, 1, 1},   // exactly a quarter, leftwards
                                           SwipeCase{700, 8, 8}));  // to the right on the last page

TEST_F(Book, TheStartButtonSwellsOnceAndSettles) {
  Object& start = book().BtnStart->object();
  // The pulse peaks at about 0.3 s and is back to normal size at about 0.6 s. The further second
  // shows that it does not repeat.
  run.stepSeconds(0.3f);
  EXPECT_NEAR(start.localScale().x, NavigateWithFlip::kStartPulseScale, 0.02f);
  run.stepSeconds(0.3f);
  EXPECT_NEAR(start.localScale().x, 1, 0.02f);
  run.stepSeconds(1);
  EXPECT_FLOAT_EQ(start.localScale().x, 1);
}

TEST_F(Book, IgnoresSwipesOnTheIntroAndWhileTheSwipeLockIsSet) {
  // The 1200 pixels are far more than the 480 needed, so only the intro can be what stops this
  // swipe.
  run.drag({{300, 500}, {1500, 500}});
  run.stepSeconds(2);
  EXPECT_EQ(book().CurrentSceneIndex, 0);
  startStory();
  // Set by hand on a started story, where the same swipe would otherwise turn to the second page.
  story().CantSwipeNow = true;
  run.drag({{300, 500}, {1500, 500}});
  run.stepSeconds(2);
  EXPECT_EQ(book().CurrentSceneIndex, 0);
}

TEST_F(Book, ATurnRequestedDuringATurnIsIgnored) {
  startStory();
  book().StartFlipNext();
  // Half a second into the turn, well before the curl ends.
  run.step(30);
  ASSERT_TRUE(book().IsAnimatingThePage);
  // Three more requests, next, back and by swipe, all while the lock is set. They must be dropped
  // and not queued: the index ends at 1, from the first request alone.
  book().StartFlipNext();
  book().StartFlipBack();
  run.drag({{300, 500}, {1500, 500}});
  ASSERT_TRUE(run.stepUntil([&] { return !book().IsAnimatingThePage; }, 200));
  EXPECT_EQ(book().CurrentSceneIndex, 1);
  EXPECT_EQ(run.find("Page2"), book().CurrentScene.get());
  EXPECT_TRUE(book().CurrentScene->activeSelf());
}

TEST_F(Book, TheCurlTakesJustUnderASecondAndAFifthAndReleasesTheLockOneFrameLater) {
  startStory();
  book().StartFlipNext();
  auto curling = [&] { return book().IsFlipping_Next; };
  // The curl begins a few frames after the request at the latest, so the count starts from the
  // first frame seen curling and not from the call.
  ASSERT_TRUE(run.stepUntil(curling, 10));
  int frames = 0;
  float lastPosition = -1;
  while (curling()) {
    // The fold must advance in every frame. Starting from -1 lets a first position of 0 pass.
    EXPECT_GT(book().FlipPagePosition, lastPosition);
    lastPosition = book().FlipPagePosition;
    run.step();
    ++frames;
  }
  // t grows by 0.85 a second; the turn ends within 5 units of the 1920 wide mask, at the 71st step of
  // the curl: the one in the frame it starts and 70 more.
  EXPECT_EQ(frames, 70);
  // The curl flag clears first and the page lock one frame later, so code that waits for a free
  // book must watch IsAnimatingThePage and not IsFlipping_Next.
  EXPECT_TRUE(book().IsAnimatingThePage);
  run.step();
  EXPECT_FALSE(book().IsAnimatingThePage);
}

TEST_F(Book, MidCurlTheMasksShareTheWidthAndTheLeafSitsAtTheFold) {
  startStory();
  book().StartFlipNext();
  // Shown at once, the leaf starts off the screen, out of the screenshot taken at the end of the frame.
  EXPECT_FLOAT_EQ(book().FlippingCanvas->find("FlippedImgNext")->rect()->anchoredPosition.x, -1920);
  // Any point in mid curl would do; past 900 the fold is near the middle of the 1920 wide canvas.
  ASSERT_TRUE(run.stepUntil([&] { return book().FlipPagePosition > 900; }, 120));
  const float pos = book().FlipPagePosition, max = book().maxScreenSize;
  Object* canvas = book().FlippingCanvas.get();
  EXPECT_FLOAT_EQ(max, 1920);
  // The two masks always add up to the full width. With the fold at 960, the old page keeps 960,
  // the leaf's mask shows 960 and the leaf sits at -960.
  EXPECT_FLOAT_EQ(canvas->find("MaskImg_Next")->rect()->sizeDelta.x, max - pos);
  EXPECT_FLOAT_EQ(canvas->find("FlippedImgNext/Mask")->rect()->sizeDelta.x, pos);
  EXPECT_FLOAT_EQ(canvas->find("FlippedImgNext")->rect()->anchoredPosition.x, pos - max);
  EXPECT_TRUE(canvas->find("MaskImg_Next")->activeSelf());
  ASSERT_TRUE(run.stepUntil([&] { return !book().IsFlipping_Next; }, 120));
  EXPECT_FALSE(canvas->find("MaskImg_Next")->activeSelf());
  EXPECT_FALSE(canvas->find("FlippedImgNext")->activeSelf());
  // The hidden mask gets its full width back, so the next curl does not begin with the narrow
  // strip this one left.
  EXPECT_FLOAT_EQ(canvas->find("MaskImg_Next")->rect()->sizeDelta.x, max);
}

TEST(BookOnATablet, TheCurlSpansTheNarrowerOverlayOfAFourByThreeScreen) {
  // Built without the fixture, because the screen size has to be set before the runner is created.
  HeadlessOptions tablet;
  tablet.width = 1440;
  tablet.height = 1080;
  HeadlessRunner run(tablet);
  registerMenuScenes(run.engine());
  run.start(std::string(kStoryScene));
  run.step();
  auto& book = *run.find("Book")->get<NavigateWithFlip>();
  book.StartStory();
  book.StartFlipNext();
  ASSERT_TRUE(run.stepUntil([&] { return book.FlipPagePosition > 600; }, 120));
  // Canvas units, not pixels: the screen's 1440 pixels divided by the canvas scale. A curl that
  // assumed 1920 would run past the edge of this screen.
  const float overlay = 1440 / book.FlippingCanvas->get<Canvas>()->scaleFactor();
  EXPECT_NEAR(book.maxScreenSize, overlay, 0.01f);
  // The same sharing rule as on the wide screen: what is left of the mask plus the fold position
  // makes the whole overlay.
  EXPECT_NEAR(book.FlippingCanvas->find("MaskImg_Next")->rect()->sizeDelta.x + book.FlipPagePosition, overlay,
              0.01f);
}

TEST_F(Book, AfterTheTurnOntoTheLastPageTheNextTurnBackWaitsOneSecond) {
  startStory();
  turnForwardTo(8);
  // The last page has no next page, so code that uses NextScene must allow for null.
  EXPECT_EQ(book().NextScene.get(), nullptr);
  run.stepSeconds(0.95f);
  // Asked for just under a second after the turn, this request is lost and not kept for later,
  // which is why it is made again below.
  book().StartFlipBack();
  run.step();
  EXPECT_EQ(book().CurrentSceneIndex, 8) << "still locked";
  // Brings the wait to just over a second, when the same request is accepted.
  run.stepSeconds(0.1f);
  book().StartFlipBack();
  run.step();
  EXPECT_EQ(book().CurrentSceneIndex, 7);
}

TEST_F(Book, KeepsThreeLivePagesNamedWithoutTheCloneSuffix) {
  startStory();
  // Indexes count from 0 and names from 1, so index 3 is Page4, with Page3 and Page5 kept hidden
  // on either side.
  turnForwardTo(3);
  EXPECT_EQ(book().PrevScene->name(), "Page3");
  EXPECT_EQ(book().CurrentScene->name(), "Page4");
  EXPECT_EQ(book().NextScene->name(), "Page5");
  EXPECT_FALSE(book().PrevScene->activeSelf());
  EXPECT_FALSE(book().NextScene->activeSelf());
  run.step();  // the page two back is gone at the end of the frame it was dropped in
  EXPECT_EQ(run.engine().find("Page2", true), nullptr);
  // Turning back shifts the window by one: Page4 becomes the next page, and Page2, destroyed
  // above, has to be created again as the previous one.
  turn(false);
  EXPECT_EQ(book().CurrentScene->name(), "Page3");
  EXPECT_EQ(book().NextScene->name(), "Page4");
  EXPECT_EQ(book().PrevScene->name(), "Page2");
}

// The forward arrow is hidden on the last page alone and the backward arrow on the first alone;
// both show in between.
TEST_F(Book, ShowsTheArrowsByPagePosition) {
  startStory();
  EXPECT_TRUE(forward().object().activeSelf());
  EXPECT_FALSE(backward().object().activeSelf());
  turn(true);
  EXPECT_TRUE(forward().object().activeSelf());
  EXPECT_TRUE(backward().object().activeSelf());
  turnForwardTo(8);
  EXPECT_FALSE(forward().object().activeSelf());
  EXPECT_TRUE(backward().object().activeSelf());
}

TEST_F(Book, ReplayRebuildsAtPageOneAndKeepsTheArrowsUnusableUntilSceneOnesScriptEnds) {
  startStory();
  turnForwardTo(8);
  // By this time the closing scene has brought up the replay button.
  stepTo(37.1);
  ASSERT_TRUE(book().Btn_Replay->object().activeSelf());
  // Restarts the clock that stepTo counts from and the list that heard returns, so the times and
  // clips below belong to the replay.
  mark();
  book().ReplayStory();
  run.step();
  EXPECT_EQ(book().CurrentSceneIndex, 0);
  EXPECT_EQ(book().CurrentScene->name(), "Page1");
  EXPECT_EQ(book().NextScene->name(), "Page2");
  EXPECT_EQ(book().PrevScene.get(), nullptr);
  EXPECT_FALSE(book().Btn_Replay->object().activeSelf());
  EXPECT_FALSE(story().EndAnimation->object().activeSelf());
  EXPECT_TRUE(book().IsStart);
  // Channel 5 carries the scene's own script, so it is left out; what remains must be one start of
  // the story's loop.
  auto loop = heard([](const HeardClip& h) { return h.channel != 5; });
  ASSERT_EQ(loop.size(), 1u);
  EXPECT_EQ(loop[0].clip, "SecondLoop");
  EXPECT_FALSE(forward().interactable);
  // The arrow is unlocked between these two checks, about 25.8 s after the replay. It is visible
  // earlier, so being shown does not mean being usable.
  stepTo(25.75);
  EXPECT_FALSE(forward().interactable);
  stepTo(25.85);
  EXPECT_TRUE(forward().interactable);
  EXPECT_EQ(run.engine().find("Page9", true), nullptr);
}

TEST_F(Book, ASwipeStillTurnsAReplayedBookBeforeSceneOneEnds) {
  startStory();
  turnForwardTo(8);
  stepTo(37.1);
  book().ReplayStory();
  // Three seconds is far short of the 25.8 at which the arrows unlock, so this shows that the
  // swipe does not depend on them.
  run.stepSeconds(3);
  run.drag({{300, 500}, {1500, 500}});
  run.stepSeconds(2);
  EXPECT_EQ(book().CurrentSceneIndex, 1);
}

TEST_F(Book, BackToTheIntroRebuildsTheBookAndStopsTheStory) {
  startStory();
  turnForwardTo(2);
  book().backIntro();
  run.step();
  EXPECT_TRUE(book().StartScene->activeSelf());
  EXPECT_TRUE(book().BtnStart->object().activeSelf());
  EXPECT_FALSE(book().BackToIntro->object().activeSelf());
  EXPECT_FALSE(forward().object().activeSelf());
  EXPECT_FALSE(book().CurrentScene->activeSelf());
  EXPECT_EQ(book().CurrentScene->name(), "Page1");
  EXPECT_FALSE(book().IsStart);
  mark();
  // Scene one's script runs about 25.8 s. Thirty seconds of silence on channel 5 therefore shows
  // that it was stopped and not merely delayed.
  run.stepSeconds(30);
  EXPECT_TRUE(heard([](const HeardClip& h) { return h.channel == 5; }).empty()) << "scene 1 does not run";
}

TEST_F(Book, BackToTheIntroDuringATurnCancelsTheTurn) {
  startStory();
  book().StartFlipNext();
  ASSERT_TRUE(run.stepUntil([&] { return book().FlipPagePosition > 900; }, 120));
  book().backIntro();
  // Long enough for the rest of the curl to have finished. A turn that survived the rebuild would
  // have moved the index to 1 or left a mask showing by now.
  run.stepSeconds(2);
  EXPECT_EQ(book().CurrentSceneIndex, 0);
  EXPECT_EQ(book().CurrentScene->name(), "Page1");
  EXPECT_EQ(book().NextScene->name(), "Page2");
  EXPECT_FALSE(book().IsFlipping_Next);
  EXPECT_FALSE(book().IsAnimatingThePage);
  EXPECT_FALSE(book().FlippingCanvas->find("MaskImg_Next")->activeSelf());
  EXPECT_FALSE(book().FlippingCanvas->find("FlippedImgNext")->activeSelf());
  EXPECT_TRUE(book().StartScene->activeSelf());
}

TEST_F(Book, TheStartButtonAndATouchOnTheCoverStartTheStory) {
  for (bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "button" : "cover");
    // A new runner for each way in, because the first start hides the cover and the button that
    // the second one needs.
    HeadlessRunner fresh;
    registerMenuScenes(fresh.engine());
    fresh.start(std::string(kStoryScene));
    // Waits until the start button's pulse has settled, so that it is tapped at its normal size.
    fresh.stepSeconds(1);
    if (byButton)
      fresh.tap({960, 0.13f * 1080});
    else
      fresh.tap({600, 700});
    auto& b = *fresh.find("Book")->get<NavigateWithFlip>();
    EXPECT_TRUE(b.IsStart);
    EXPECT_FALSE(b.StartScene->activeSelf());
    EXPECT_TRUE(b.CurrentScene->activeSelf());
    EXPECT_TRUE(b.BackToIntro->object().activeSelf());
  }
}

}  // namespace
}  // namespace lawh
