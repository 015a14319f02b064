#include "scenes/gallery_scenes.h"

#include <string>

#include "coloring/my_letter_images.h"
#include "coloring/my_paints_images.h"
#include "engine/controls/button.h"
#include "engine/controls/grid_layout.h"
#include "engine/controls/image.h"
#include "engine/controls/raw_image.h"
#include "engine/controls/rect_mask.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "scenes/loading_screen.h"
#include "scenes/menu_art.h"
#include "scenes/scene_building.h"
#include "scenes/shell_scenes.h"
#include "shell/art_shelf.h"

namespace lawh {

namespace {

constexpr float kHalfHeight = 5;  // world units from the centre to the top edge
constexpr float kSpacing = 20;
constexpr float kWindowScale = 1.9f;  // the 140-unit cells, big enough to see a child's work
constexpr int kArrowPixels = 120, kEmojiPixels = 160;
constexpr const char32_t* kLeft = U"\u2B05\uFE0F";
constexpr const char32_t* kRight = U"\u27A1\uFE0F";
constexpr const char32_t* kClose = U"\u274C";

ArtRecipe arrowButtonArt() {
  return ringedDiscArt(256, Color::rgb255(90, 170, 250), Color::white(), 0.1f);
}

// A saved picture; a tap on it shows it large.
Object& buildThumbnail(Scene& scene, Object* parent) {
  Object& o = parent ? parent->addChild(std::string(kThumbnailTemplate))
                     : scene.create(std::string(kThumbnailTemplate));
  o.makeRect();
  o.add<RawImage>();
  o.add<Button>();
  return o;
}

Button& arrow(Object& parent, std::string name, float x, const char32_t* emoji) {
  Object& o = uiBox(parent, std::move(name), {0.5f, 0.5f}, {x, 0}, {150, 150});
  addImage(o, artSprite(o.engine(), arrowButtonArt()), Color::white(), true);
  addImage(uiBox(o, "Arrow", {0.5f, 0.5f}, {}, {90, 90}), emojiSprite(o.engine(), emoji, kArrowPixels));
  o.setActive(false);  // shown by the listing when there are more pictures than one window holds
  return o.add<Button>();
}

SavedImageGallery& addGallery(Object& grid, GalleryKind kind) {
  if (kind == GalleryKind::Paints) return grid.add<MyPaintsImages>();
  auto& gallery = grid.add<MyLetterImages>();
  gallery.IsMyNumbersScene = kind == GalleryKind::Numbers;
  return gallery;
}

}  // namespace

std::vector<ArtRecipe> galleryScenesArt() {
  std::vector<ArtRecipe> art{arrowButtonArt(), emojiArt(kLeft, kArrowPixels), emojiArt(kRight, kArrowPixels),
                             emojiArt(kClose, kArrowPixels)};
  for (const GalleryScreen& screen : kGalleryScreens) art.push_back(emojiArt(screen.emoji, kEmojiPixels));
  return art;
}

void buildGalleryScreen(Scene& scene, const GalleryScreen& screen) {
  Engine& engine = scene.engine();
  addMainCamera(scene, kHalfHeight, Color::rgb255(255, 226, 170));
  buildSoundManager(scene);

  Object& canvas = makeCanvas(scene, "Canvas", 0);
  addImage(uiFill(canvas, "BG"), gradientSprite(Color::rgb255(255, 240, 200), Color::rgb255(205, 225, 255)));
  addImage(uiBox(canvas, "Picture", {0.5f, 1}, {-330, -100}, {130, 130}),
           emojiSprite(engine, screen.emoji, kEmojiPixels));
  addArabicText(uiBox(canvas, "Title", {0.5f, 1}, {60, -100}, {600, 160}), screen.title, 100,
                Color::rgb255(90, 60, 150));

  // The window of two rows, the arrows beside it; the grid starts on the right (pictures read right to
  // left) and the left arrow brings later pictures in.
  const float windowHeight = 2 * GalleryLayout::kCellHeight + kSpacing;
  Object& area = uiBox(canvas, "Gallery", {0.5f, 0.5f}, {0, -50}, {1800, windowHeight * kWindowScale});
  Object& window = uiBox(area, "ContainerWidth", {0.5f, 0.5f}, {}, {700, windowHeight});
  window.setLocalScale({kWindowScale, kWindowScale, 1});
  window.add<RectMask>();
  Object& grid = window.addChild("Grid");
  RectTransform& gridRect = grid.makeRect();
  gridRect.anchorMin = gridRect.anchorMax = gridRect.pivot = {1, 1};
  gridRect.sizeDelta = {0, windowHeight};
  auto& layout = grid.add<GridLayout>();
  layout.spacing = {kSpacing, kSpacing};
  layout.startCorner = GridCorner::UpperRight;
  layout.startAxis = GridAxis::Vertical;
  layout.constraint = GridConstraint::FixedRowCount;
  layout.constraintCount = 2;

  // The enlarged view over everything, closed by its cross.
  Object& big = uiBox(canvas, "BigImage", {0.5f, 0.5f}, {0, -40}, {400, 400});
  big.add<RawImage>();
  big.setLocalScale({kWindowScale, kWindowScale, 1});
  Object& close = uiBox(big, "closeBI", {1, 1}, {0, 0}, {60, 60});
  addImage(close, emojiSprite(engine, kClose, kArrowPixels));
  big.setActive(false);

  LoadingScreenOptions options;
  options.characters = {{"HomeCharacter", U"\U0001FA90"}};
  LoadingScreenObjects loading = buildLoadingScreen(scene, options);
  buildBackButton(canvas, loading);

  SavedImageGallery& gallery = addGallery(grid, screen.kind);
  gallery.ImgPrefab = std::string(kThumbnailTemplate);
  gallery.BigImage = &big;
  gallery.closeBI = &close.add<Button>();
  gallery.LeftBtn = &arrow(area, "LeftBtn", -820, kLeft);
  gallery.RightBtn = &arrow(area, "RightBtn", 820, kRight);
  gallery.ContainerWidth = &window;
}

void registerGalleryScenes(Engine& engine) {
  registerLoadingTemplates(engine);
  engine.templates().add(std::string(kThumbnailTemplate), buildThumbnail);
  for (const GalleryScreen& screen : kGalleryScreens)
    engine.registerScene(std::string(screen.scene), [&screen](Scene& s) { buildGalleryScreen(s, screen); });
}

}  // namespace lawh
