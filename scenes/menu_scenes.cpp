/*
 * Registers the menu, level map, gallery, colouring and story screens with the engine in one call;
 * the tracing activity goes to the level maps alone, moved because no later step needs it.
 */
#include "scenes/menu_scenes.h"

#include "scenes/coloring_book_scene.h"
#include "scenes/coloring_main_scene.h"
#include "scenes/gallery_scenes.h"
#include "scenes/main_menu_scene.h"
#include "scenes/paint_scene.h"
#include "scenes/story_scene.h"

namespace lawh {

void registerMenuScenes(Engine& engine, TracingActivityRecipe tracingActivity) {
  registerMainMenuScene(engine);
  registerLevelMapScenes(engine, std::move(tracingActivity));
  registerGalleryScenes(engine);
  registerColoringMainScene(engine);
  registerColoringBookScene(engine);
  registerPaintScene(engine);
  registerStoryScene(engine);
}

}  // namespace lawh
