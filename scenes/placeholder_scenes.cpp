#include "scenes/placeholder_scenes.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/camera.h"
#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/slider.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "scenes/loading_screen.h"
#include "scenes/menu_art.h"
#include "scenes/scene_building.h"
#include "scenes/shell_scenes.h"
#include "shell/back_navigation.h"

namespace lawh {

namespace {

constexpr float kHalfHeight = 5;  // world units from the centre to the top edge

}  // namespace

void buildPlaceholderScreen(Scene& scene, const PlaceholderScreen& screen) {
  Engine& engine = scene.engine();
  addMainCamera(scene, kHalfHeight, Color::rgb255(255, 226, 170));
  buildSoundManager(scene);

  Object& canvas = makeCanvas(scene, "Canvas", 0);
  addImage(uiBox(canvas, "Picture", {0.5f, 0.66f}, {}, {300, 300}), emojiSprite(engine, screen.emoji, 160));
  addArabicText(uiBox(canvas, "Title", {0.5f, 0.42f}, {}, {1400, 160}), screen.title, 110,
                Color::rgb255(90, 60, 150));
  addArabicText(uiBox(canvas, "NotReady", {0.5f, 0.27f}, {}, {1600, 130}), kNotReadyText, 80,
                Color::rgb255(200, 70, 70));

  LoadingScreenOptions options;
  options.characters = {{"HomeCharacter", U"\U0001FA90"}};
  // Comes before the back button, which is given these objects.
  LoadingScreenObjects loading = buildLoadingScreen(scene, options);

  buildBackButton(canvas, loading);
}

void registerPlaceholderScenes(Engine& engine) {
  registerLoadingTemplates(engine);
  // The builders keep a reference to their entry. That holds because the loop variable refers into
  // the constant table, which lives as long as the program; a copy would be gone after its turn.
  for (const PlaceholderScreen& screen : kPlaceholderScreens)
    engine.registerScene(std::string(screen.scene),
                         [&screen](Scene& s) { buildPlaceholderScreen(s, screen); });
}

}  // namespace lawh
