// The main menu's recipe: the names other components and the tests find, and where things stand.
#include "scenes/main_menu_scene.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/controls/button.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/render/text_mesh.h"
#include "platform/text_shaper.h"
#include "scenes/menu_scenes.h"
#include "scenes/shell_scenes.h"
#include "shell/glow_light.h"
#include "shell/slide_planet.h"
#include "shell/sound_manager.h"

namespace lawh {
namespace {

// Checks the planet carousel that the main menu's recipe builds: its camera, planets, loading
// screen and mute button. Before each test the fixture registers the shell scenes, then the menu
// scenes, starts "MainMenu" and lets one second pass, so the tests look at a menu that is already
// running. The order matters, since both registrations supply a scene of that name and the later
// one must win. The tests only read the scene, and each gets a fresh runner.
class MainMenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerShellScenes(run_.engine());
    registerMenuScenes(run_.engine());  // replaces the shell's plain "MainMenu"
    run_.start("MainMenu");
    run_.stepSeconds(1);
  }
  HeadlessRunner run_;
};

TEST_F(MainMenuSceneTest, TheRegisteredMainMenuIsThePlanetCarousel) {
  ASSERT_TRUE(run_.engine().findComponent<SlidePlanet>());
  EXPECT_FALSE(run_.find("Title")) << "not the shell's plain menu";
  Camera* camera = Camera::main(run_.engine());
  ASSERT_TRUE(camera);
  // The planets are told apart by their distance from the camera, which shows on screen only in
  // perspective.
  EXPECT_FALSE(camera->orthographic);
}

TEST_F(MainMenuSceneTest, EachPlanetHasItsColliderItsArabicTitleAndItsLight) {
  // Paired by index with kPlanetWords, so the two lists must keep the same order and length.
  const std::array<const char*, 4> titles{"الحروف", "الأرقام", "الأشكال", "الألوان"};
  for (std::size_t k = 0; k < kPlanetWords.size(); ++k) {
    const std::string word(kPlanetWords[k]);
    SCOPED_TRACE(word);
    Object* planet = run_.engine().find("Plane_" + word, true);
    ASSERT_TRUE(planet);
    EXPECT_TRUE(planet->get<SphereCollider>());
    // The title and the light hang beside the planet under a shared parent, so the search starts
    // one level up.
    Object* title = planet->parent()->find("Canvas/Text");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->get<TextMesh>()->text, shapeArabic(titles[k]));
    Object* light = planet->parent()->find("PointLight");
    ASSERT_TRUE(light);
    EXPECT_TRUE(light->get<GlowLight>());
  }
}

TEST_F(MainMenuSceneTest, LettersFacesTheCameraAtTheStartAndTheOthersStandAroundTheCarousel) {
  const Vec2 letters = run_.toScreen(run_.find("Plane_Letters")->position());
  EXPECT_NEAR(letters.x, 960, 1);
  const Vec3 camera = Camera::main(run_.engine())->object().position();
  const float front = Vec3::distance(camera, run_.find("Plane_Letters")->position());
  // The margin of 1 rules out near ties: with Letters 5 units away, a planet at 5.5 would fail.
  for (const char* other : {"Plane_Numbers", "Plane_Shapes", "Plane_Colors"})
    EXPECT_GT(Vec3::distance(camera, run_.find(other)->position()), front + 1) << other;
  // The carousel turns about the world's origin, so a planet's distance from there is the radius,
  // within rounding.
  EXPECT_NEAR(Vec3::distance(run_.find("Plane_Shapes")->position(), {0, 0, 0}), kCarouselRadius, 1e-3f);
}

TEST_F(MainMenuSceneTest, CarriesTheLoadingScreenTheMuteButtonAndTheFourCharactersInOrder) {
  for (const char* part : {"FaderBG", "LoadingText", "LoadingImg", "LoadingBG", "Balloons", "ProgressPanel"})
    EXPECT_TRUE(run_.engine().find(part, true)) << part;
  const SlidePlanet& menu = *run_.engine().findComponent<SlidePlanet>();
  // These slots run colours, letters, numbers, shapes, while the titles above start with the
  // letters, so an index into one list does not fit the other.
  const std::array<const char*, 4> characters{"ColorsCharacter", "LettersCharacter", "NumbersCharacter",
                                              "ShapesCharacter"};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(menu.charactersLoading[i]);
    EXPECT_EQ(menu.charactersLoading[i]->name(), characters[i]);
    EXPECT_FALSE(menu.charactersLoading[i]->activeSelf());
  }
  auto* mute = SoundManager::Instance(run_.engine()).MuteBtn.get();
  ASSERT_TRUE(mute);
  // Stricter than activeSelf: a hidden parent would fail this too.
  EXPECT_TRUE(mute->object().activeInHierarchy());
}

}  // namespace
}  // namespace lawh
