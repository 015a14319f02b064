// The self-running decor: the rocket's draw and hops, the halo's breathing, the large-display fit.
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/templates.h"
#include "platform/skeleton/skeleton_animation.h"
#include "stories/change_halo.h"
#include "stories/halo_light.h"
#include "stories/large_display_fit.h"
#include "stories/rocket_animation.h"
#include "stories/story_fixture.h"

namespace lawh {
namespace {

// Three times the draw goes to the nearest marker, ties to the even one: 0.17 gives 0.51 and
// marker 1, 0.84 gives 2.52 and marker 3. Markers 0 and 3 therefore get a sixth of the range each,
// markers 1 and 2 a third each.
TEST(RocketDraw, RoundsThreeTimesTheDrawHalvesToEven) {
  // 1/6 and 5/6 give exactly 0.5 and 2.5 in float arithmetic.
  const std::vector<std::pair<float, int>> draws = {{0.0f, 0},     {0.1f, 0},  {1.0f / 6, 0},
                                                    {0.17f, 1},    {0.5f, 2},  {0.6f, 2},
                                                    {5.0f / 6, 2}, {0.84f, 3}, {1.0f, 3}};
  for (const auto& [u, marker] : draws) EXPECT_EQ(RocketAnimation::markerFor(u), marker) << u;
}

// A page 8 of its own, beside the book's three live pages.
class DecorEffects : public StoryFixture {
 protected:
  void SetUp() override {
    StoryFixture::SetUp();
    Object& book = *run.find("Book");
    page_ = run.engine().templates().instantiate("Page8", book.scene(), &book);
    ASSERT_TRUE(page_);
    // One frame lets the new page start, so that the rocket already stands on a marker when a test
    // looks at it.
    run.step();
  }
  Object& page8() { return *page_; }

 private:
  Object* page_ = nullptr;
};

TEST_F(DecorEffects, TheRocketHopsToAMarkerEveryFiveSecondsMirroredOnTheRightHalfOfThem) {
  Object& sky = *page8().find("RocketSky");
  Object& rocket = *sky.find("Rocket");
  SkeletonAnimation& anim = *rocket.get<SkeletonAnimation>();
  std::set<int> visited;
  for (int hop = 0; hop < 12; ++hop) {
    SCOPED_TRACE(hop);
    // Stays -1 when the rocket is within 1e-4 of none of the four markers, which ends the test
    // below before the index is used.
    int at = -1;
    for (int i = 0; i < 4; ++i)
      if (Vec3::distance(sky.find("p" + std::to_string(i))->position(), rocket.position()) < 1e-4f) at = i;
    ASSERT_GE(at, 0);
    visited.insert(at);
    // At markers 2 and 3 both x and y are negated, which amounts to a half turn rather than a
    // plain flip.
    const float mirror = at >= 2 ? -1 : 1;
    EXPECT_EQ(rocket.localScale(), (Vec3{mirror, mirror, 1}));
    // The hop is split in two to pin down the restart: 0.1 s before it the track has run more than
    // 4.7 s, and after the last 0.1 s it is back under 0.2.
    run.stepSeconds(RocketAnimation::kHopSeconds - 0.1f);
    EXPECT_GT(anim.trackTime(), 4.7f);
    run.stepSeconds(0.1f);
    EXPECT_LT(anim.trackTime(), 0.2f);  // restarted with the hop
  }
  // Twelve draws need not reach all four markers, so three different ones are enough.
  EXPECT_GE(visited.size(), 3u);
}

TEST_F(DecorEffects, TheHaloGrowsAndShrinksInAboutFivePointNineSecondHalves) {
  auto halos = page8().getAllInChildren<ChangeHalo>(true);
  ASSERT_EQ(halos.size(), 1u);
  ChangeHalo& halo = *halos[0];
  Object& glow = halo.object();
  HaloLight& light = *glow.get<HaloLight>();
  std::vector<double> turns;
  // Starting values beyond the expected range on the wrong side, so that the first sample replaces
  // both.
  float lowest = 100, highest = 0;
  double seconds = 0;
  // Taken from the halo itself, so the first change of direction counts as a turn whichever way it
  // starts.
  bool growing = halo.IsInc;
  // Three turns come after about 14.8 s; the 20 s limit ends the loop if the direction stops
  // changing.
  while (turns.size() < 3 && seconds < 20) {
    run.step();
    seconds += HeadlessRunner::kStep;
    lowest = std::min(lowest, light.range);
    highest = std::max(highest, light.range);
    if (halo.IsInc != growing) {
      growing = halo.IsInc;
      turns.push_back(seconds);
    }
  }
  ASSERT_EQ(turns.size(), 3u);
  // A half lasts about 4.93 s, so the third turn comes two halves, or 9.87 s, after the first.
  EXPECT_NEAR(turns[0], 4.93, 0.05);
  EXPECT_NEAR(turns[1] - turns[0], 4.93, 0.05);
  EXPECT_NEAR(turns[2] - turns[0], 9.87, 0.1);
  EXPECT_GE(lowest, halo.minVal);
  EXPECT_LE(highest, halo.maxVal);
  // The range must come within 0.2 of both limits, yet the two checks above forbid passing them by
  // even one step.
  EXPECT_GT(highest, halo.maxVal - 0.2f);
  EXPECT_LT(lowest, halo.minVal + 0.2f);
  EXPECT_NEAR(glow.localScale().x, light.range * HaloLight::kGlowPerRange, 1e-4);
}

struct DisplayCase {
  int width, height;
  bool fitted;
  // Not looked at when fitted is false, since the test returns before comparing the scale.
  float scaleX;
};

class DisplayFit : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayFit, FollowsTheDisplaysSize) {
  const DisplayCase& c = GetParam();
  const auto fit = LargeDisplayFit::fitFor(c.width, c.height);
  ASSERT_EQ(fit.has_value(), c.fitted);
  if (!fit) return;
  EXPECT_EQ(fit->orthographicSize, 4);
  EXPECT_EQ(fit->scale, (Vec3{c.scaleX, 0.89f, 1}));
}

// The width must exceed 1400: 1400 gets no fit and 1401 does. The x scale does not follow from the
// aspect ratio alone: 2400 by 1500 and 2560 by 1600 are both 1.6, yet they get 0.95 and 0.8.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DisplayFit,
    ::testing::Values(DisplayCase{1400, 2000, false, 0}, DisplayCase{1280, 720, false, 0},
                      DisplayCase{1401, 1200, true, 0.95f}, DisplayCase{1920, 1201, true, 0.8f},
                      DisplayCase{2000, 1080, true, 0.95f}, DisplayCase{2400, 1400, true, 0.95f},
                      DisplayCase{2400, 1500, true, 0.95f}, DisplayCase{2560, 1600, true, 0.8f}));

// On a display of that size, at creation: the camera and the fitted object, or nothing at 1400 wide.
TEST(DisplayFitAtCreation, ChangesTheCameraAndTheObjectOnlyOnALargeDisplay) {
  for (auto [width, height, fitted] : {std::tuple{2400, 1400, true}, std::tuple{1400, 1400, false}}) {
    SCOPED_TRACE(width);
    HeadlessOptions options;
    options.width = width;
    options.height = height;
    HeadlessRunner run(options);
    registerMenuScenes(run.engine());
    run.start(std::string(kStoryScene));
    Camera& camera = *Camera::main(run.engine());
    // Read before the component exists, as the value the camera must still have on the 1400 wide
    // display.
    const float before = camera.orthographicSize;
    Object& game = *run.find("Book");
    auto& fit = run.find(AnimationManager::kObjectName)->addChild("Fit").add<LargeDisplayFit>();
    // Both references are set before the next step, the frame in which the fit is applied.
    fit.Cam = &camera;
    fit.ScaleGame = &game;
    run.step();
    EXPECT_EQ(camera.orthographicSize, fitted ? 4 : before);
    EXPECT_EQ(game.localScale(), fitted ? (Vec3{0.95f, 0.89f, 1}) : (Vec3{1, 1, 1}));
  }
}

}  // namespace
}  // namespace lawh
