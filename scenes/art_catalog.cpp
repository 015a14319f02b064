#include "scenes/art_catalog.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "scenes/coloring_book_scene.h"
#include "scenes/coloring_main_scene.h"
#include "scenes/gallery_scenes.h"
#include "scenes/letter_activity.h"
#include "scenes/level_map_scene.h"
#include "scenes/loading_screen.h"
#include "scenes/main_menu_scene.h"
#include "scenes/menu_art.h"
#include "scenes/school_screens.h"
#include "scenes/shell_scenes.h"
#include "scenes/side_menu.h"
#include "scenes/story_scene.h"
#include "shell/art_recipe.h"
#include "shell/intro_clip.h"
#include "tracing/tracing_themes.h"

namespace lawh {

namespace {

// Every emoji a screen shows, at the pixel size it asks for (the loading screens' characters at 160).
std::vector<ArtRecipe> emojiArtOfTheScreens() {
  const std::pair<std::u32string_view, int> emoji[] = {
      {U"\U0001F3A8", 160},    // the Colors planet's palette
      {U"\U0001F680", 160},    // the loading screen's rocket
      {U"\U0001FA90", 160},    // the home character
      {U"\U0001F99C", 160},    // the loading characters of the menu: parrot, lion, octopus, turtle
      {U"\U0001F981", 160},    //
      {U"\U0001F419", 160},    //
      {U"\U0001F422", 160},    //
      {U"\u2601\uFE0F", 160},  // the level map's cloud
      {U"\u2B50", 96},         // an achieved level, the chosen stage
      {U"\u2B50", 160},        // the stars of a finished level
      {U"\U0001F512", 96},     // a locked stage
      {U"\u2B05\uFE0F", 128},  // next level, back a level, replay, go on
      {U"\u27A1\uFE0F", 128},  //
      {U"\U0001F501", 128},    //
      {U"\u2B05\uFE0F", 160},  //
  };
  std::vector<ArtRecipe> recipes;
  for (auto [text, size] : emoji) recipes.push_back(emojiArt(text, size));
  return recipes;
}

}  // namespace

std::vector<ArtRecipe> artCatalog() {
  std::vector<ArtRecipe> catalog;
  std::set<std::string> names;
  // In the order the journey meets them, so the preload has the first screens' pictures first.
  for (const std::vector<ArtRecipe>& list :
       {IntroClip::art(), shellScenesArt(), mainMenuArt(), loadingScreenArt(), levelMapArt(),
        letterActivityArt(), storySceneArt(), coloringMainArt(), coloringBookArt(), galleryScenesArt(),
        sideMenuArt(), schoolScreensArt(), emojiArtOfTheScreens(), tracingFigureArt()})
    for (const ArtRecipe& recipe : list)
      if (names.insert(recipe.name).second) catalog.push_back(recipe);
  return catalog;
}

}  // namespace lawh
