// The back button and the device back key: where back leads from each scene.
#include "shell/back_navigation.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/app_services.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/headless_runner.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "levels/level_selection.h"
#include "scenes/level_map_scene.h"
#include "scenes/loading_screen.h"
#include "scenes/scene_building.h"
#include "scenes/shell_scenes.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"

namespace lawh {
namespace {

// A screen with the sound manager, the loading screen and a back button, under any name.
void buildBackScreen(Scene& s) {
  s.create("Main Camera").add<Camera>();
  buildSoundManager(s);
  // HomeCharacter is given here so that a test can look for it once the loading screen shows.
  LoadingScreenObjects loading = buildLoadingScreen(s, {true, {{"HomeCharacter", U"\U0001FA90"}}});
  buildBackButton(makeCanvas(s, "Canvas", 0), loading);
}

// Opens a scene with two sounds already playing, so that the tests can tell which of them fade
// when back is used. Channel 0 carries the music, channel 1 the click and channel 5 the drawing
// loop.
class BackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"MainMenu", "Paint", "ColoringMain", "MyPaints", "MyLetters", "MyNumbers",
                             "StoriesTest", "Colors", "Shapes"})
      run_.engine().registerScene(name, buildBackScreen);
    // The letter scene used further down comes from here, as the real scene rather than the small
    // screen above.
    registerLevelMapScenes(run_.engine());
  }

  void open(const std::string& scene) {
    run_.start(scene);
    run_.stepSeconds(1);  // past the opening fade
    // The volumes 0.5 and 0.8 are the starting points that later checks compare with: unchanged
    // means no fade, 0 means a finished one.
    sound().PlaySound(run_.engine().resources().load<AudioClip>("Sounds/Music/MenuLoop"), SoundChannel::Music,
                      0.5f);
    sound().PlaySound(run_.engine().resources().load<AudioClip>("Sounds/Paint/DrawLoop"),
                      SoundChannel::DrawingLoop, 0.8f);
    run_.stepSeconds(0.5f);
    // Forgets the sounds played while opening, so that lastPlayOn finds only what the test itself
    // causes.
    run_.audio().clearEvents();
  }
  SoundManager& sound() { return SoundManager::Instance(run_.engine()); }
  float volume(int channel) { return sound().channel(channel)->volume(); }
  std::optional<RecordedAudioEvent> lastPlayOn(int channel) {
    return run_.audio().lastPlay(sound().channel(channel)->sourceId());
  }
  // The ASSERT leaves only this helper when no click was played; the test that called it goes on.
  void expectBackClick() {
    auto click = lastPlayOn(1);
    ASSERT_TRUE(click);
    EXPECT_EQ(click->clip, "Back");
    EXPECT_FLOAT_EQ(click->volume, 0.7f);
  }
  // Stops at the frame in which the scene becomes active, and returns false if that doesn't happen
  // within the given frames; 180 are 3 seconds at 60 a second.
  bool opens(const std::string& scene, int frames = 180) {
    return run_.stepUntil([&] { return run_.engine().activeSceneName() == scene; }, frames);
  }
  Vec2 backButton() { return screenRect(*run_.find("BackBtn")).center(); }

  HeadlessRunner run_;
};

// Adds a scene name as parameter, so that one test body runs for the whole list of activities
// below.
class BackFromAnActivity : public BackTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BackFromAnActivity, FadesEverySoundAndOpensTheMainMenuBehindTheProgressPanel) {
  open(GetParam());
  run_.pressKey(Key::Back);
  // With the key, the click is there at once; the on-screen button plays it only after its fade.
  expectBackClick();
  EXPECT_TRUE(run_.find("ProgressPanel"));
  EXPECT_TRUE(run_.find("HomeCharacter"));
  // A quarter of a second is enough for both the music and the drawing loop to reach 0.
  run_.stepSeconds(0.25f);
  EXPECT_FLOAT_EQ(volume(0), 0);
  EXPECT_FLOAT_EQ(volume(5), 0);
  EXPECT_TRUE(opens("MainMenu"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, BackFromAnActivity,
                         ::testing::Values("ColoringMain", "MyPaints", "MyLetters", "MyNumbers",
                                           "StoriesTest", "Colors", "Shapes"));

// The key gives its click but leads nowhere: after 3 seconds, ample time for a scene change, the
// scene, the loading panel and both volumes are as before.
TEST_F(BackTest, InAPaintSceneBackOnlyClicks) {
  open("Paint");
  run_.pressKey(Key::Back);
  expectBackClick();
  run_.stepSeconds(3);
  EXPECT_EQ(run_.engine().activeSceneName(), "Paint");
  EXPECT_FALSE(run_.engine().app().quitRequested());
  EXPECT_FALSE(run_.find("ProgressPanel"));
  EXPECT_FLOAT_EQ(volume(0), 0.5f);
  EXPECT_FLOAT_EQ(volume(5), 0.8f);
}

TEST_F(BackTest, InTheMainMenuBackQuitsTheApp) {
  open("MainMenu");
  run_.pressKey(Key::Back);
  expectBackClick();
  EXPECT_TRUE(run_.engine().app().quitRequested());
}

// Follows the button's path in two halves of 0.25 s: first the fader is partly opaque and the
// music silent, then the fader is full, the click plays and the main menu loads.
TEST_F(BackTest, TheButtonSitsAtTheBottomRightAndFadesToBlackBeforeGoingBack) {
  open("StoriesTest");
  EXPECT_EQ(run_.find("BackBtn")->rect()->anchoredPosition, (Vec2{-65, 50}));
  run_.tap(backButton());
  Object* fader = run_.find("FaderBG");
  ASSERT_TRUE(fader);
  EXPECT_FALSE(lastPlayOn(1)) << "the click comes once the fader is opaque";
  run_.stepSeconds(0.25f);
  EXPECT_FLOAT_EQ(volume(0), 0) << "the music fades out with the fader";
  // Unlike the key, the button's fade leaves the drawing loop at its volume at this point.
  EXPECT_FLOAT_EQ(volume(5), 0.8f);
  EXPECT_GT(fader->get<UiImage>()->color.a, 0);
  EXPECT_LT(fader->get<UiImage>()->color.a, 1);
  run_.stepSeconds(0.25f);
  EXPECT_FLOAT_EQ(fader->get<UiImage>()->color.a, 1);
  expectBackClick();
  EXPECT_TRUE(opens("MainMenu"));
}

// Replaces the Shapes screen with one whose back button is given a fader of its own, and checks
// that this one darkens and no FaderBG appears.
TEST_F(BackTest, AGivenFaderIsTheOneThatFades) {
  // SetUp has registered this name already; registering it again before the scene opens makes this
  // builder the one used.
  run_.engine().registerScene("Shapes", [](Scene& s) {
    s.create("Main Camera").add<Camera>();
    buildSoundManager(s);
    LoadingScreenObjects loading = buildLoadingScreen(s, {});
    Object& canvas = makeCanvas(s, "Canvas", 0);
    Object& ownFader = uiFill(canvas, "OwnFader");
    addImage(ownFader, nullptr, Color::black().withAlpha(0));
    // Starts hidden and transparent, so the test sees it only if the back button switches it on.
    ownFader.setActive(false);
    Object& button = uiBox(canvas, "BackBtn", {1, 0}, {}, {100, 100});
    addImage(button, nullptr, Color::white(), true);
    button.add<Button>();
    auto& back = button.add<BackNavigation>();
    // Setting the fader by hand is what separates this button from those made by buildBackButton.
    back.FaderBG = &ownFader;
    back.BalloonsParent = loading.balloons;
  });
  open("Shapes");
  run_.tap(backButton());
  run_.stepSeconds(0.5f);
  EXPECT_FLOAT_EQ(run_.find("OwnFader")->get<UiImage>()->color.a, 1);
  EXPECT_FALSE(run_.find("FaderBG"));
  EXPECT_TRUE(opens("MainMenu"));
}

// The letter screen: back leaves the tracing activity for the map in the same scene first.
class BackInTheLetterScene : public BackTest {
 protected:
  // Goes through the map into level 5 and confirms that the activity has replaced it, since the
  // tests below start from that state. An ASSERT failing here ends only this helper.
  void openActivity() {
    open("Letter");
    run_.stepSeconds(2);  // the map's first refresh
    levels().SelectLevel(5);
    run_.stepSeconds(2);
    ASSERT_TRUE(run_.find("TracingActivity"));
    ASSERT_FALSE(run_.find("LevelMap"));
  }
  LevelSelection& levels() { return *run_.engine().findComponent<LevelSelection>(); }
};

// Back has two stages here: from the activity to the map within the Letter scene, then from the
// map to the main menu.
TEST_F(BackInTheLetterScene, TheBackKeyReturnsFromTheActivityToTheRefreshedMapThenToTheMainMenu) {
  openActivity();
  bool reset = false;
  // The hook only records that it was called, showing that the activity is reset on the way out.
  run_.engine().findComponent<BackNavigation>()->activity.ResetScene = [&] { reset = true; };
  // Written to the settings while the map is hidden, so the Achieved mark can appear only if the
  // map reads them again on return.
  run_.engine().settings().setInt(keys::letterCompleted(5), 3);  // level 5 finished in the activity
  // Counted before the key, so that the check below can demand exactly one new start of the music,
  // not merely that some music has played.
  const auto loopsBefore =
      run_.audio().eventsOf(AudioEvent::Kind::Play, sound().channel(0)->sourceId()).size();

  run_.pressKey(Key::Back);
  expectBackClick();
  EXPECT_TRUE(reset);
  EXPECT_FALSE(run_.find("TracingActivity"));
  EXPECT_TRUE(run_.find("LevelMap"));
  EXPECT_TRUE(run_.find("Level_5")->find("Achieved")->activeSelf()) << "the map is refreshed at once";
  auto loop = lastPlayOn(0);
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop->clip, "MapLoop");
  EXPECT_EQ(run_.audio().eventsOf(AudioEvent::Kind::Play, sound().channel(0)->sourceId()).size(),
            loopsBefore + 1);
  // The fader is gone after 0.6 s, without any further input.
  run_.stepSeconds(0.6f);
  EXPECT_FALSE(run_.find("FaderBG")) << "the fader cleared and hid";
  // Waiting on shows that the first press stops at the map and doesn't go on to the main menu.
  run_.stepSeconds(2);
  EXPECT_EQ(run_.engine().activeSceneName(), "Letter");

  run_.pressKey(Key::Back);
  EXPECT_TRUE(run_.find("ProgressPanel"));
  run_.stepSeconds(0.3f);
  // In the other activities the music is at 0 after 0.25 s; here it is still heard after 0.3 s.
  EXPECT_GT(volume(0), 0) << "leaving the map does not fade the sound";
  EXPECT_TRUE(opens("MainMenu"));
}

// The button reaches the same map by way of black: the swap happens while the fader is opaque, and
// the fader then clears over the map.
TEST_F(BackInTheLetterScene, TheBackButtonFadesToBlackThenShowsTheMapAndClearsTheFader) {
  openActivity();
  run_.tap(backButton());
  // 29 frames and the tap's own make 30, which is 0.5 s at 60 frames a second. One more step could
  // already begin the clearing, and the alpha would no longer be 1.
  run_.step(29);  // the fade to black took 0.5 s, the tap's own frame included
  EXPECT_FALSE(run_.find("TracingActivity"));
  EXPECT_TRUE(run_.find("LevelMap"));
  Object* fader = run_.find("FaderBG");
  ASSERT_TRUE(fader);
  EXPECT_FLOAT_EQ(fader->get<UiImage>()->color.a, 1);
  // Looks in the middle of the clearing; after 0.35 s more, 0.65 s in all, the fader must be gone.
  run_.stepSeconds(0.3f);
  EXPECT_GT(fader->get<UiImage>()->color.a, 0);
  EXPECT_LT(fader->get<UiImage>()->color.a, 1);
  run_.stepSeconds(0.35f);
  EXPECT_FALSE(run_.find("FaderBG"));
  EXPECT_EQ(run_.engine().activeSceneName(), "Letter");
}

}  // namespace
}  // namespace lawh
