// The planet carousel of the main menu, driven by fingers through the real menu scene: the tap rule,
// the turning, the titles and planet meters, the sparkle and the way into an activity.
#include "shell/slide_planet.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/app_services.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/headless_runner.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/settings_store.h"
#include "scenes/main_menu_scene.h"
#include "scenes/menu_scenes.h"
#include "shell/glow_light.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"

namespace lawh {
namespace {

// Plays touches and keys into the real menu scene and reads back what they cause: the carousel's
// angle, planet scale and light, sounds, stored settings and the active scene. A swipe turns the
// carousel by a fifth of a degree per pixel, starting from 90 with Letters in front, so 450 pixels
// bring Numbers forward and 900 bring Shapes. Easing, fades and the camera move take time, so the
// tests step the engine before they look at the outcome.
class SlidePlanetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerMenuScenes(run_.engine());
    run_.engine().settings().setInt(keys::kSplashLogin, 1);  // a parent has left the welcome screen before
    run_.start("MainMenu");
    run_.stepSeconds(1);  // past the opening fade, which takes the touches while it shows
  }

  SlidePlanet& menu() { return *run_.engine().findComponent<SlidePlanet>(); }
  // A planet has two objects: "Plane_Letters" is the one that is tapped and shrinks, while
  // "LettersPlanet" holds the title and the light.
  Object& planet(const std::string& word) { return *run_.find("Plane_" + word); }
  // Uses the planet's position at the time of the call, so ask again after the carousel has
  // turned.
  Vec2 onScreen(const std::string& word) { return run_.toScreen(planet(word).position()); }
  // The tests read music on channel 0, clicks on 1, effects on 2 and the spoken names on 4.
  std::optional<RecordedAudioEvent> lastPlayOn(int channel) {
    return run_.audio().lastPlay(SoundManager::Instance(run_.engine()).channel(channel)->sourceId());
  }
  // The key is absent on a fresh store, so its presence alone tells that an activity was chosen.
  bool loadingStarted() { return run_.engine().settings().hasKey(keys::kLoadingAnimToPlay); }
  void swipe(Vec2 from, float dx, int points = 1, int framesPerPoint = 1) {
    std::vector<Vec2> path{from};
    // Spreads the move evenly: from x 450 with dx 900 and 20 points, the finger goes 45 pixels at
    // a time up to 1350.
    for (int i = 1; i <= points; ++i) path.push_back({from.x + dx * i / points, from.y});
    run_.drag(path, framesPerPoint);
  }
  // The carousel's angle about the vertical axis, as DesiredRot counts it.
  float carouselAngle() {
    Object& carousel = *run_.find("Planets");
    Vec3 front = carousel.localRotation() * Vec3{0, 0, 1};
    // atan2 wraps at half a turn, so only angles between -180 and 180 come back as they are: 130
    // does, but 270 would read as -90.
    return -std::atan2(front.x, front.z) * kRadToDeg;
  }

  HeadlessRunner run_;
};

struct SwipeCase {
  float dx;
  bool opens;
};

class SwipeOnAPlanet : public SlidePlanetTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeOnAPlanet, OpensItOnlyWhenTheFingerMovedSixteenPixelsOrLess) {
  const SwipeCase c = GetParam();
  swipe(onScreen("Letters"), c.dx);
  // The carousel follows the finger even when the touch counts as a tap: 16 pixels give 90 + 16 /
  // 5 = 93.2, and the planet still opens.
  EXPECT_FLOAT_EQ(menu().DesiredRot, 90 + c.dx / 5);
  run_.stepSeconds(1.6f);  // the camera and the fader take 1.5 s
  EXPECT_EQ(loadingStarted(), c.opens);
  if (c.opens) {
    EXPECT_EQ(run_.engine().settings().getString(keys::kLoadingAnimToPlay), "Letters");
    EXPECT_TRUE(run_.stepUntil([&] { return run_.engine().activeSceneName() == "Letter"; }, 120));
  } else {
    EXPECT_EQ(run_.engine().activeSceneName(), "MainMenu");
    auto swipeSound = lastPlayOn(2);
    ASSERT_TRUE(swipeSound);
    EXPECT_EQ(swipeSound->clip, "Swipe");
    EXPECT_FLOAT_EQ(swipeSound->volume, 0.7f);
  }
}

// Values on both sides of the limit and in both directions, because the size of the move decides
// and not its sign.
INSTANTIATE_TEST_SUITE_P(Pixels, SwipeOnAPlanet,
                         ::testing::Values(SwipeCase{0, true}, SwipeCase{16, true}, SwipeCase{-16, true},
                                           SwipeCase{17, false}, SwipeCase{-17, false},
                                           SwipeCase{60, false}));

TEST_F(SlidePlanetTest, TheSwipeSoundPlaysOncePerTouch) {
  const Vec2 from = onScreen("Letters");
  // Eight moves within one touch, so a sound played per move would be counted too often.
  swipe(from, 200, 8, 2);
  swipe(from, -30, 3, 2);
  int swipeSounds = 0;
  for (const auto& e : run_.audio().eventsOf(AudioEvent::Kind::Play)) swipeSounds += e.clip == "Swipe";
  EXPECT_EQ(swipeSounds, 2);
}

TEST_F(SlidePlanetTest, TheCarouselEasesTowardsTheSwipeWithoutSnappingToAPlanet) {
  swipe({900, 540}, 200);  // 40 degrees: half way between two planets
  // 200 pixels make 40 degrees, and 90 + 40 = 130.
  EXPECT_FLOAT_EQ(menu().SlideLastPos, 130);
  run_.step();
  const float early = carouselAngle();
  // After one frame the angle lies between start and target, which rules out a jump.
  EXPECT_GT(early, 90);
  EXPECT_LT(early, 130);
  run_.stepSeconds(4);
  // Still 130 after four seconds, so nothing pulls the carousel on to the nearest planet.
  EXPECT_NEAR(carouselAngle(), 130, 0.05f);
}

TEST_F(SlidePlanetTest, TurningShapesToTheFrontThreeTimesAddsThreeHundredthsToItsMeter) {
  for (int turn = 0; turn < 3; ++turn) {
    // The drag takes 20 points of 8 frames each, so the turn happens gradually under the finger.
    swipe({450, 540}, 900, 20, 8);  // 180 degrees: Shapes comes to the front
    run_.stepSeconds(2);
    EXPECT_TRUE(run_.find("ShapesPlanet")->find("Canvas/Text")->activeInHierarchy()) << "turn " << turn;
    swipe({1350, 540}, -900, 20, 8);  // and back to Letters
    run_.stepSeconds(2);
  }
  // Each arrival adds 0.01; the tolerance allows for rounding in the float sum.
  EXPECT_NEAR(run_.engine().settings().getFloat(keys::kPlanetShapesLevels), 0.03f, 1e-6f);
  EXPECT_FLOAT_EQ(run_.engine().settings().getFloat(keys::kPlanetColorsLevels), 0);
}

TEST_F(SlidePlanetTest, ThePlanetAtTheFrontShowsItsTitleAndSaysItsName) {
  // Searching from the planet also finds an inactive title, which the check for a hidden title
  // depends on.
  Object* letters = run_.find("LettersPlanet")->find("Canvas/Text");
  ASSERT_TRUE(letters);
  EXPECT_FLOAT_EQ(letters->get<TextMesh>()->color.a, 1);
  EXPECT_FALSE(run_.find("NumbersPlanet")->find("Canvas/Text")->activeInHierarchy());
  auto voice = lastPlayOn(4);
  ASSERT_TRUE(voice);
  EXPECT_EQ(voice->clip, "Letters");

  swipe({450, 540}, 450, 10, 8);  // Numbers to the front
  run_.stepSeconds(2);
  EXPECT_EQ(lastPlayOn(4)->clip, "Numbers");
  EXPECT_FALSE(run_.find("LettersPlanet")->find("Canvas/Text")->activeInHierarchy());
  EXPECT_TRUE(run_.find("NumbersPlanet")->find("Canvas/Text")->activeInHierarchy());
}

TEST_F(SlidePlanetTest, TappingEmptySpaceShowsTheSparkleAndOpensNothing) {
  const Vec2 sky{1700, 960};
  run_.tap(sky);
  Object* sparkle = run_.find("MagicParticle(Clone)");
  ASSERT_TRUE(sparkle);
  EXPECT_TRUE(sparkle->get<ParticleSystem>()->isAlive());
  // Projects the sparkle back to the screen, where it must land on the tapped pixel.
  const Vec3 seen = Camera::main(run_.engine())->worldToScreenPoint(sparkle->position());
  EXPECT_NEAR(seen.x, sky.x, 0.5f);
  EXPECT_NEAR(seen.y, sky.y, 0.5f);
  EXPECT_NEAR(seen.z, 10, 1e-3f);
  auto sound = lastPlayOn(2);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->clip, "Sparkle");
  EXPECT_FLOAT_EQ(sound->volume, 0.75f);

  run_.stepSeconds(3);
  EXPECT_FALSE(loadingStarted());
  EXPECT_EQ(run_.engine().activeSceneName(), "MainMenu");
  // No fader means that the way into an activity never began.
  EXPECT_FALSE(run_.find("FaderBG"));
  EXPECT_FALSE(run_.find("MagicParticle(Clone)")) << "the sparkle goes once it has faded";
}

TEST_F(SlidePlanetTest, APressShrinksThePlanetAndATapBouncesItBackAndLightsIt) {
  const Vec2 at = onScreen("Letters");
  run_.touchDown(at);
  run_.stepSeconds(0.5f);
  EXPECT_NEAR(planet("Letters").localScale().x, 0.8f, 1e-4f);
  run_.touchUp(at);
  run_.step();
  Object* light = run_.find("LettersPlanet")->find("PointLight");
  ASSERT_TRUE(light && light->activeInHierarchy());
  EXPECT_NEAR(light->get<GlowLight>()->intensity, 2, 1e-4f);
  // From 2, 25 frames of 0.2 reach exactly 7; the five frames after that show that the light stops
  // there.
  run_.step(25);  // 0.2 a frame up to 7
  EXPECT_FLOAT_EQ(light->get<GlowLight>()->intensity, 7);
  run_.step(5);
  EXPECT_FLOAT_EQ(light->get<GlowLight>()->intensity, 7);
  EXPECT_NEAR(planet("Letters").localScale().x, 1, 1e-4f);
  EXPECT_EQ(lastPlayOn(1)->clip, "Click");
}

TEST_F(SlidePlanetTest, PlaneShapesLoadsTheStoryWithShapeBalloonsAndItsCharacter) {
  swipe({450, 540}, 900, 20, 8);
  // Waits for the turn to settle, because the tap point is taken from where Shapes then stands.
  run_.stepSeconds(3);
  run_.tap(onScreen("Shapes"));
  run_.stepSeconds(1.5f);
  EXPECT_EQ(run_.engine().settings().getString(keys::kLoadingAnimToPlay), "Shapes");
  run_.step(2);
  Object* balloons = run_.find("Balloons");
  ASSERT_TRUE(balloons);
  // The count is asserted first, since the loop below would pass on an empty list.
  ASSERT_EQ(balloons->childCount(), 4);
  for (const auto& b : balloons->children()) EXPECT_EQ(b->name(), "ShapeBalloon(Clone)");
  EXPECT_TRUE(run_.find("ShapesCharacter"));
  EXPECT_FALSE(run_.find("LettersCharacter"));
  EXPECT_TRUE(run_.find("ProgressPanel"));
  EXPECT_TRUE(run_.stepUntil([&] { return run_.engine().activeSceneName() == "StoriesTest"; }, 120));
}

TEST_F(SlidePlanetTest, LeavingZoomsTheCameraAndFadesTheMusic) {
  run_.tap(onScreen("Letters"));
  run_.stepSeconds(1.5f);
  Camera* camera = Camera::main(run_.engine());
  EXPECT_NEAR(camera->object().position().z, -30, 1e-3f);
  EXPECT_FLOAT_EQ(SoundManager::Instance(run_.engine()).channel(0)->volume(), 0);
}

// The fixture's one-second wait outlasts the 0.2 s fade-in of the music, so the channel already
// reads its full 0.5.
TEST_F(SlidePlanetTest, StoresTheMainMenuAsTheLastSceneOpened) {
  EXPECT_EQ(run_.engine().settings().getString(keys::kLastSceneOpened), "MainMenu");
  auto music = lastPlayOn(0);
  ASSERT_TRUE(music);
  EXPECT_EQ(music->clip, "MenuLoop");
  EXPECT_FLOAT_EQ(SoundManager::Instance(run_.engine()).channel(0)->volume(), 0.5f);
}

TEST_F(SlidePlanetTest, TheBackKeyQuitsTheApp) {
  // Checked beforehand so that the later expectation can only come from the key.
  EXPECT_FALSE(run_.engine().app().quitRequested());
  run_.pressKey(Key::Back);
  EXPECT_TRUE(run_.engine().app().quitRequested());
}

TEST_F(SlidePlanetTest, SelectSceneWithAnUnknownWordLeavesTheLoadingScreenUpAndLoadsNothing) {
  menu().SelectScene("Moon");
  // Longer than the 1.5 s a real choice takes, so a late load would be noticed.
  run_.stepSeconds(2);
  EXPECT_TRUE(run_.find("LoadingBG"));
  EXPECT_TRUE(run_.find("LoadingImg"));
  EXPECT_FALSE(loadingStarted());
  EXPECT_EQ(run_.engine().activeSceneName(), "MainMenu");
}

}  // namespace
}  // namespace lawh
