#include "scenes/paint_strip.h"

#include <string>

#include "coloring/book/half_width_camera.h"
#include "coloring/open_level.h"
#include "coloring/picture_strip.h"
#include "coloring/pictures.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/controls/button.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "scenes/menu_art.h"
#include "scenes/scene_building.h"
#include "shell/art_shelf.h"
#include "shell/sound_manager.h"

namespace lawh {

namespace {

// The strip's camera shows 14.4 world units from the screen's bottom to its top (75 pixels a unit on a
// 1080-pixel screen); the strip stands kLift units above the bottom edge.
constexpr float kCameraSize = 7.2f, kLift = 1.25f;
constexpr float kPictureSize = 1.5f, kSpacing = 1.9f;  // world units
constexpr int kIconPixels = 256;                       // the chooser's icons
// As wide as the camera's band on a 4:3 screen (the narrowest landscape tablet), which shows it whole.
constexpr Vec2 kShelfSize{9.6f, 2.0f};
constexpr float kShelfPixelsPerUnit = 100;
constexpr float kArrowSize = 110, kArrowGap = 60;  // canvas units (pixels of a 1080-pixel screen)
constexpr int kArrowPixels = 120, kStripCanvasOrder = 1, kLoadingOrder = 21;

ArtRecipe shelfArt() {
  return roundedRectArt(int(kShelfSize.x * kShelfPixelsPerUnit), int(kShelfSize.y * kShelfPixelsPerUnit),
                        0.4f, Color::rgb255(255, 214, 150));
}
ArtRecipe arrowArt() {
  return ringedDiscArt(256, Color::rgb255(255, 150, 60), Color::white(), 0.1f);
}
constexpr const char32_t* kLeft = U"\u2B05\uFE0F";
constexpr const char32_t* kRight = U"\u27A1\uFE0F";
constexpr const char32_t* kPalette = U"\U0001F3A8";

void onStripLayer(Object& o) {
  o.setLayer(kPaintStripLayer);
}

Object& buildCamera(Scene& scene) {
  Object& o = scene.create("StripCamera");
  o.setLocalPosition({0, kCameraSize - kLift, -10});
  Camera& camera = o.add<Camera>();
  camera.orthographicSize = kCameraSize;
  camera.depth = 1;  // over the main camera, and asked first for touches
  camera.clearBackground = false;
  camera.cullingMask = 1u << kPaintStripLayer;
  o.add<HalfWidthCamera>();  // the middle half of the screen
  return o;
}

void buildShelf(Scene& scene) {
  Object& shelf = scene.create("Shelf");
  shelf.setLocalPosition({0, 0, 1});
  onStripLayer(shelf);
  auto& sprite = shelf.add<SpriteRenderer>();
  sprite.sprite = artSprite(scene.engine(), shelfArt(), kShelfPixelsPerUnit);
  sprite.sortingOrder = -1;
}

// Shown while the painter loads.
Object& buildLoading(Scene& scene) {
  Object& canvas = makeCanvas(scene, "StripLoadingCanvas", kLoadingOrder);
  Object& loading = uiFill(canvas, "Loading");
  // It takes the touches, so no second picture starts loading under it.
  addImage(loading, gradientSprite(Color::rgb255(120, 90, 220), Color::rgb255(60, 170, 235)), Color::white(),
           true);
  addImage(uiBox(loading, "Picture", {0.5f, 0.6f}, {}, {280, 280}),
           emojiSprite(scene.engine(), kPalette, 160));
  addArabicText(uiBox(loading, "Text", {0.5f, 0.36f}, {}, {1000, 150}), "جارٍ التحميل...", 84);
  loading.setActive(false);
  return loading;
}

PictureStrip& buildPictures(Scene& scene, Object& loading) {
  Engine& engine = scene.engine();
  Object& strip = scene.create("PaintStrip");
  onStripLayer(strip);
  for (std::size_t i = 0; i < kColoringPictures.size(); ++i) {
    Object& picture = strip.addChild(std::to_string(i + 1));  // numbered from 1
    onStripLayer(picture);
    auto& sprite = picture.add<SpriteRenderer>();
    sprite.sprite = Sprite::of(engine.resources().load<Texture>(iconResource(kColoringPictures[i])),
                               float(kIconPixels) / kPictureSize);
    picture.add<BoxCollider2D>().size = {kPictureSize, kPictureSize};
    picture.add<OpenLevel>().Loading = &loading;
  }
  auto& pages = strip.add<PictureStrip>();
  pages.spacing = kSpacing;
  return pages;
}

// Arrows just beyond the shelf's ends; the canvas follows the screen's height, as the camera does.
void buildArrows(Scene& scene, PictureStrip& strip) {
  Object& canvas = makeCanvas(scene, "StripCanvas", kStripCanvasOrder);
  canvas.get<Canvas>()->matchWidthOrHeight = 1;
  const float pixelsPerUnit = 1080 / (2 * kCameraSize);
  const float x = kShelfSize.x / 2 * pixelsPerUnit + kArrowGap, y = kLift * pixelsPerUnit;
  auto arrow = [&](std::string name, float at, const char32_t* emoji, void (PictureStrip::*page)()) {
    Button& button =
        artButton(canvas, std::move(name), {0.5f, 0}, {at, y}, {kArrowSize, kArrowSize}, arrowArt());
    addImage(uiBox(button.object(), "Arrow", {0.5f, 0.5f}, {}, {66, 66}),
             emojiSprite(scene.engine(), emoji, kArrowPixels));
    button.onClick.add(strip, [page, click = loadClip(scene, "Sounds/UI/Click")](PictureStrip& s) {
      SoundManager::Instance(s.engine()).PlaySound(click, SoundChannel::Clicks, 0.7f);
      (s.*page)();
    });
  };
  arrow("StripLeft", -x, kLeft, &PictureStrip::Left);
  arrow("StripRight", x, kRight, &PictureStrip::Right);
}

}  // namespace

void buildPaintStrip(Scene& scene) {
  buildCamera(scene);
  buildShelf(scene);
  Object& loading = buildLoading(scene);
  buildArrows(scene, buildPictures(scene, loading));
}

std::vector<ArtRecipe> paintStripArt() {
  return {shelfArt(), arrowArt(), emojiArt(kLeft, kArrowPixels), emojiArt(kRight, kArrowPixels),
          emojiArt(kPalette, 160)};
}

}  // namespace lawh
