#include "scenes/gallery_scenes.h"

#include <string>

#include "coloring/my_letter_images.h"
#include "coloring/my_paints_images.h"
#include "coloring/picture_actions.h"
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
#include "scenes/grown_up_gate.h"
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
constexpr const char32_t* kExport = U"\U0001F4E4";  // an outbox tray: the picture goes out
constexpr const char32_t* kDelete = U"\U0001F5D1\uFE0F";
constexpr Color kInk = Color::rgb255(40, 44, 84);
constexpr Color kQuiet = Color::rgb255(120, 130, 170);
constexpr Color kDanger = Color::rgb255(210, 70, 60);
constexpr Vec2 kAnswerSize{260, 96};  // the delete question's two answers

ArtRecipe arrowButtonArt() {
  return ringedDiscArt(256, Color::rgb255(90, 170, 250), Color::white(), 0.1f);
}
ArtRecipe actionButtonArt() {
  return ringedDiscArt(256, Color::rgb255(255, 248, 235), Color::rgb255(90, 170, 250), 0.08f);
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
  Button& button = artButton(parent, std::move(name), {0.5f, 0.5f}, {x, 0}, {150, 150}, arrowButtonArt());
  Object& o = button.object();
  addImage(uiBox(o, "Arrow", {0.5f, 0.5f}, {}, {90, 90}), emojiSprite(o.engine(), emoji, kArrowPixels));
  o.setActive(false);  // shown by the listing when there are more pictures than one window holds
  return button;
}

// A round button beside the enlarged picture, with its picture and a word under it.
Button& actionButton(Object& big, std::string name, float y, const char32_t* emoji, std::string_view word) {
  Button& button = artButton(big, std::move(name), {0, 0.5f}, {-70, y}, {100, 100}, actionButtonArt());
  Object& o = button.object();
  addImage(uiBox(o, "Icon", {0.5f, 0.5f}, {}, {64, 64}), emojiSprite(o.engine(), emoji, kArrowPixels));
  addArabicText(uiBox(o, "Label", {0.5f, 0}, {0, -22}, {160, 40}), word, 26, kInk).alignment =
      TextAnchor::MiddleCenter;
  return button;
}

// "Delete this picture?", over everything, with its two answers.
void buildDeleteQuestion(Object& canvas, PictureActions& actions) {
  Object& back = uiFill(canvas, "DeleteConfirm");
  addImage(back, nullptr, {0, 0, 0, 0.55f}, true);
  Object& box = uiBox(back, "DeleteBox", {0.5f, 0.5f}, {}, {900, 420});
  addImage(box, nullptr, Color::rgb255(252, 248, 236), true);
  addArabicText(uiBox(box, "DeleteTitle", {0.5f, 0.5f}, {0, 90}, {820, 100}), "حذف هذه الصورة؟", 52, kInk)
      .alignment = TextAnchor::MiddleCenter;
  actions.confirmDelete =
      textButton(box, "btnDelete", "حذف", {0.5f, 0.5f}, {160, -90}, kAnswerSize, kDanger, 40);
  actions.cancelDelete =
      textButton(box, "btnKeep", "إلغاء", {0.5f, 0.5f}, {-160, -90}, kAnswerSize, kQuiet, 40);
  actions.deleteConfirm = back;
  back.setActive(false);
}

SavedImageGallery& addGallery(Object& grid, GalleryKind kind) {
  if (kind == GalleryKind::Paints) return grid.add<MyPaintsImages>();
  auto& gallery = grid.add<MyLetterImages>();
  gallery.IsMyNumbersScene = kind == GalleryKind::Numbers;
  return gallery;
}

}  // namespace

std::vector<ArtRecipe> galleryScenesArt() {
  std::vector<ArtRecipe> art{arrowButtonArt(),
                             actionButtonArt(),
                             emojiArt(kLeft, kArrowPixels),
                             emojiArt(kRight, kArrowPixels),
                             emojiArt(kClose, kArrowPixels),
                             emojiArt(kExport, kArrowPixels),
                             emojiArt(kDelete, kArrowPixels)};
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
  // What a parent does with the picture shown: export it or delete it, each behind the grown-up gate.
  // On an object of its own, always on, so that its work goes on after the enlarged view closes.
  auto& actions = scene.create("PictureActions").add<PictureActions>();
  actions.exportBtn = actionButton(big, "ExportBtn", 70, kExport, "حفظ نسخة");
  actions.deleteBtn = actionButton(big, "DeleteBtn", -90, kDelete, "حذف");
  big.setActive(false);
  Text& message =
      addArabicText(uiBox(canvas, "GalleryMessage", {0.5f, 0}, {0, 80}, {1700, 56}), "", 36, kInk);
  message.alignment = TextAnchor::MiddleCenter;
  message.object().setActive(false);
  actions.message = message;
  Text& where =
      addArabicText(uiBox(canvas, "GalleryMessagePath", {0.5f, 0}, {0, 30}, {1700, 50}), "", 30, kInk);
  where.alignment = TextAnchor::MiddleCenter;
  where.object().setActive(false);
  actions.where = where;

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
  actions.gallery = gallery;
  buildDeleteQuestion(canvas, actions);
  actions.askParent = behindGate(buildParentGate(canvas));
}

void registerGalleryScenes(Engine& engine) {
  registerLoadingTemplates(engine);
  engine.templates().add(std::string(kThumbnailTemplate), buildThumbnail);
  for (const GalleryScreen& screen : kGalleryScreens)
    engine.registerScene(std::string(screen.scene), [&screen](Scene& s) { buildGalleryScreen(s, screen); });
}

}  // namespace lawh
