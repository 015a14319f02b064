/*
 * Checks the art that artCatalog() lists from two sides. One test repaints each recipe and
 * compares size and pixels with the PNG of the same name under an asset root, which catches a file
 * that no longer matches its recipe. The other runs the screens headless, adds the balloon
 * templates, and expects ArtShelf to name no picture that was painted during the run.
 */
#include "scenes/art_catalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "coloring/book/coloring_kit.h"
#include "engine/asset_roots.h"
#include "engine/headless_runner.h"
#include "engine/templates.h"
#include "platform/png_io.h"
#include "platform/resource_loaders.h"
#include "scenes/all_scenes.h"
#include "scenes/gallery_scenes.h"
#include "scenes/loading_screen.h"
#include "scenes/paint_scene.h"
#include "shell/art_recipe.h"
#include "shell/art_shelf.h"

namespace lawh {
namespace {

TEST(ArtCatalog, TheBuildPaintedEveryPictureAsItsRecipeDoes) {
  const std::vector<ArtRecipe> catalog = artCatalog();
  ASSERT_FALSE(catalog.empty());
  std::set<std::string> names;
  for (const ArtRecipe& recipe : catalog) {
    // insert().second is false for a name seen before; two recipes of one name would be compared
    // with the same PNG.
    EXPECT_TRUE(names.insert(recipe.name).second) << recipe.name << " twice";
    bool found = false;
    // The first root whose file decodes decides, as the break skips the later ones. A root without
    // a readable file is passed over, so the test reports a missing file only when no root has
    // one.
    for (const auto& root : defaultAssetRoots()) {
      DecodedPng png = readPng(root / "Art" / (recipe.name + ".png"));
      if (!png.ok()) continue;
      found = true;
      const Image painted = recipe.paint();
      EXPECT_EQ(png.image.width, painted.width) << recipe.name;
      EXPECT_EQ(png.image.height, painted.height) << recipe.name;
      // Compared as a bool, so that a failure prints the recipe's name and not two whole pixel
      // buffers.
      EXPECT_TRUE(png.image.pixels == painted.pixels) << recipe.name << ": the file is stale";
      break;
    }
    EXPECT_TRUE(found) << "no generated file of " << recipe.name;
  }
}

// Every screen, with the loading screen's balloons: nothing is painted on the frame thread, so a
// picture a screen shows is missing from the catalog when this fails.
TEST(ArtCatalog, NoScreenPaintsAPictureAtRunTime) {
  std::vector<std::string> scenes = {"Splash",
                                     "MainMenu",
                                     "Letter",
                                     "Number",
                                     "StoriesTest",
                                     "ColoringMain",
                                     std::string(ColoringKit::kScene),
                                     std::string(kPaintScene)};
  for (const GalleryScreen& screen : kGalleryScreens) scenes.emplace_back(screen.scene);
  for (const std::string& scene : scenes) {
    HeadlessOptions small;
    small.width = 640;
    small.height = 360;
    HeadlessRunner run(small);
    registerPlatformLoaders(run.engine());
    registerAllScenes(run.engine());
    run.start(scene);
    run.step(30);
    // The balloons are put into the running scene by hand, so their pictures are counted whether
    // or not the screen loads anything itself. The step after the loop gives them a frame before
    // the shelf is asked.
    for (std::string_view balloon : {kLetterBalloonTemplate, kShapeBalloonTemplate, kColorBalloonTemplate})
      ASSERT_TRUE(run.engine().templates().instantiate(balloon, run.engine().activeScene())) << balloon;
    run.step();
    EXPECT_EQ(ArtShelf::of(run.engine()).paintedHere(), std::vector<std::string>{})
        << scene << ": add these pictures' recipes to the screen's art list (see scenes/art_catalog.cpp)";
  }
}

}  // namespace
}  // namespace lawh
