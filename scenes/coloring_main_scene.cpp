/*
 * Builds the picture chooser's screen and registers it with the template for one picture card. The
 * scene lays a gradient and the painter's strip in the world, then a UI canvas with a masked,
 * scaled window whose grid carries SelectColorImage. That component receives what it works with at
 * the end: icons and pages in matching order, the card template's name, the arrows, the window and
 * the loading screen's objects, so those are built first. The templates must be registered before
 * the scene is opened.
 */
#include "scenes/coloring_main_scene.h"

#include <memory>
#include <string>

#include "account/content.h"
#include "coloring/pictures.h"
#include "coloring/select_color_image.h"
#include "engine/camera.h"
#include "engine/controls/button.h"
#include "engine/controls/grid_layout.h"
#include "engine/controls/image.h"
#include "engine/controls/raw_image.h"
#include "engine/controls/rect_mask.h"
#include "engine/controls/shrink_to_fit.h"
#include "engine/controls/slider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "scenes/loading_screen.h"
#include "scenes/menu_art.h"
#include "scenes/paint_strip.h"
#include "scenes/scene_building.h"
#include "scenes/shell_scenes.h"
#include "shell/art_shelf.h"

namespace lawh {

namespace {

constexpr float kCameraSize = 5.4f;                 // half the view's height, world units
constexpr Vec2 kBackdropSize{60, 2 * kCameraSize};  // wide enough for any screen
constexpr float kSpacing = 24;
constexpr float kWindowScale = 1.75f;  // the 140-unit cells, big enough for a small finger

constexpr int kBrushPixels = 96, kArrowPixels = 120;
constexpr const char32_t* kBrush = U"\U0001F58C\uFE0F";
constexpr const char32_t* kLeft = U"\u2B05\uFE0F";
constexpr const char32_t* kRight = U"\u27A1\uFE0F";

// Drawn at 280 pixels for a 140-unit cell, which the window's scale of 1.75 shows 245 canvas units
// wide.
ArtRecipe cardArt() {
  return roundedRectArt(280, 280, 0.12f, Color::white());
}
ArtRecipe brushBadgeArt() {
  return ringedDiscArt(128, Color::rgb255(255, 170, 40), Color::white(), 0.12f);
}
ArtRecipe arrowButtonArt() {
  return ringedDiscArt(256, Color::rgb255(90, 170, 250), Color::white(), 0.1f);
}

// A white card with the picture "MainImg" on it and a brush badge "PaintBtn" at its corner.
Object& buildPicture(Scene& scene, Object* parent) {
  Engine& engine = scene.engine();
  // Without a parent the card becomes an object of the scene itself; its name is the template's in
  // both cases.
  Object& o =
      parent ? parent->addChild(std::string(kPictureTemplate)) : scene.create(std::string(kPictureTemplate));
  o.makeRect().sizeDelta = {SelectColorImage::kCellSize, SelectColorImage::kCellSize};
  addImage(o, artSprite(engine, cardArt()), Color::white(), true);
  o.add<Button>();
  Object& main = uiFill(o, "MainImg");
  // The rectangle fills the card, so a negative size shrinks it: 140 - 14 = 126 units, leaving a
  // white rim around the picture.
  main.rect()->sizeDelta = {-14, -14};
  // The picture covers most of the card; as it takes no taps itself, they reach the card's own
  // button.
  main.add<RawImage>().raycastTarget = false;
  // The badge takes its name from SelectColorImage, so both sides share one spelling.
  Button& paint =
      artButton(o, std::string(SelectColorImage::kPaintButton), {0, 0}, {18, 18}, {44, 44}, brushBadgeArt());
  addImage(uiFill(paint.object(), "Brush"), emojiSprite(engine, kBrush, kBrushPixels));
  return o;
}

// The sign of x chooses the side of the window. The emoji should be kLeft or kRight, the two that
// coloringMainArt() lists at this size.
Button& arrow(Object& chooser, std::string name, float x, const char32_t* emoji) {
  Button& button = artButton(chooser, std::move(name), {0.5f, 0.5f}, {x, 0}, {150, 150}, arrowButtonArt());
  addImage(uiBox(button.object(), "Arrow", {0.5f, 0.5f}, {}, {90, 90}),
           emojiSprite(chooser.engine(), emoji, kArrowPixels));
  return button;
}

// The backdrop is in the world, under the painter's strip (the UI draws over the world).
void buildBackdrop(Scene& scene) {
  Object& o = scene.create("BG");
  o.setLocalPosition({0, 0, 5});
  auto& sprite = o.add<SpriteRenderer>();
  sprite.sprite = gradientSprite(Color::rgb255(255, 244, 214), Color::rgb255(255, 206, 226));
  // A low order keeps the gradient behind sprites of higher order, whatever order they were
  // created in.
  sprite.sortingOrder = -10;
  const Vec2 size = sprite.sprite->worldSize();
  // Stretches the sprite to the backdrop's size whatever its own: one of 2 by 4 world units would
  // get scales of 30 and 2.7, giving 60 by 10.8. Neither side of the sprite may be zero.
  o.setLocalScale({kBackdropSize.x / size.x, kBackdropSize.y / size.y, 1});
}

}  // namespace

// The loading screen's palette emoji is not listed here; art_catalog.cpp has it among the emoji of
// the screens.
std::vector<ArtRecipe> coloringMainArt() {
  std::vector<ArtRecipe> recipes{cardArt(),
                                 brushBadgeArt(),
                                 arrowButtonArt(),
                                 emojiArt(kBrush, kBrushPixels),
                                 emojiArt(kLeft, kArrowPixels),
                                 emojiArt(kRight, kArrowPixels)};
  // The strip is built as part of this scene, so its art is listed along with the chooser's.
  for (ArtRecipe& r : paintStripArt()) recipes.push_back(std::move(r));
  return recipes;
}

void buildColoringMainScene(Scene& scene) {
  Engine& engine = scene.engine();
  // Clears the strip's bit and leaves the others set, so this camera skips the strip; for layer 8
  // the mask would be 0xFFFFFEFF. The layer must be below 32 for the shift to be valid.
  addMainCamera(scene, kCameraSize, Color::rgb255(255, 236, 200)).cullingMask = ~(1u << kPaintStripLayer);
  buildSoundManager(scene);
  buildBackdrop(scene);
  buildPaintStrip(scene);

  Object& canvas = makeCanvas(scene, "Canvas", 0);
  addArabicText(uiBox(canvas, "Title", {0.5f, 1}, {0, -100}, {1200, 160}), "التلوين", 110,
                Color::rgb255(200, 70, 130));

  // The pictures' window with the arrows beside it, shrunk as a whole on screens narrower than 16:9.
  const float windowHeight = 2 * SelectColorImage::kCellSize + kSpacing;
  // The width takes in the arrows: they stand 800 from the centre and are 150 wide, so they reach
  // 875, half of 1750. The height is the window's after scaling, (2 * 140 + 24) * 1.75 = 532.
  Object& chooserArea = uiBox(canvas, "Chooser", {0.5f, 0.5f}, {0, -40}, {1750, windowHeight * kWindowScale});
  chooserArea.add<ShrinkToFit>();
  Object& window = uiBox(chooserArea, "Container", {0.5f, 0.5f}, {}, {745, windowHeight});
  // Scales the window with all its content, so the grid and the chooser go on counting in unscaled
  // cell units.
  window.setLocalScale({kWindowScale, kWindowScale, 1});
  window.add<RectMask>();
  Object& grid = window.addChild("Grid");
  RectTransform& gridRect = grid.makeRect();
  gridRect.anchorMin = gridRect.anchorMax = gridRect.pivot = {1, 1};  // pictures start on the right
  auto& layout = grid.add<GridLayout>();
  layout.spacing = {kSpacing, kSpacing};
  // Pictures run down a column before moving left: the first is at the top right, the second below
  // it, the third at the top of the next column. The eleventh therefore opens the sixth column.
  layout.startCorner = GridCorner::UpperRight;
  layout.startAxis = GridAxis::Vertical;  // a page of five columns holds ten pictures in a row
  layout.constraint = GridConstraint::FixedRowCount;
  layout.constraintCount = 2;

  // Built before the back button and the chooser, since both are given its objects.
  LoadingScreenOptions options;
  options.characters = {{"ColorCharacter", U"\U0001F3A8"}};
  LoadingScreenObjects loading = buildLoadingScreen(scene, options);
  buildBackButton(canvas, loading);

  auto& chooser = grid.add<SelectColorImage>();
  for (std::string_view name : kColoringPictures) {
    // Entry i of AllImages and entry i of Page must be the same picture, so both are filled in one
    // pass. The icons are loaded here, while a page is passed on as a name and a resource.
    chooser.AllImages.push_back(engine.resources().load<Texture>(iconResource(name)));
    chooser.Page.push_back({std::string(name), pageResource(name)});
  }
  // Only the template's name is stored, so buildPicture must be registered under the same
  // constant.
  chooser.ImgPrefab = std::string(kPictureTemplate);
  chooser.LeftBtn = &arrow(chooserArea, "LeftBtn", -800, kLeft);
  chooser.RightBtn = &arrow(chooserArea, "RightBtn", 800, kRight);
  chooser.ContainerWidth = &window;
  chooser.ClickClip = loadClip(scene, "Sounds/UI/Click");
  chooser.BalloonsParent = loading.balloons;
  chooser.ProgressPanel = loading.progressPanel;
  chooser.ProgressSlider = loading.progressSlider;
  chooser.Characters = loading.characters;
  // Captures nothing and gets the engine as an argument, so it holds no reference to this scene's
  // objects.
  chooser.postlevel = [](Engine& e, int id, int progress) { return Content::postlevel(e, id, progress); };
}

// Adds the templates along with the scene because building the scene relies on them by name.
void registerColoringMainScene(Engine& engine) {
  registerLoadingTemplates(engine);
  engine.templates().add(std::string(kPictureTemplate), buildPicture);
  engine.registerScene(std::string(kColoringMainScene), buildColoringMainScene);
}

}  // namespace lawh
