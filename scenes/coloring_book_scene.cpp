/*
 * Builds the colouring book's screen and lists the art it draws. The scene creates one
 * ColoringCanvas and hands its address to the parts that work on it: the drawing area, the
 * palette, undo, the page arrows and the full-screen switch, so the canvas has to exist before
 * them. The page shown and the arrows' two neighbours all derive from one index, looked up in the
 * kit's selected page while the scene is built. The small recipe functions serve both the widgets
 * and the art list, which keeps the two in step.
 */
#include "scenes/coloring_book_scene.h"

#include <string>

#include "coloring/book/coloring_canvas.h"
#include "coloring/book/coloring_kit.h"
#include "coloring/book/coloring_palette.h"
#include "coloring/book/full_view_switch.h"
#include "coloring/book/hide_graphic_while_on.h"
#include "coloring/book/open_scene_button.h"
#include "coloring/book/rect_to_canvas_position.h"
#include "coloring/book/set_page_button.h"
#include "coloring/palette.h"
#include "coloring/pictures.h"
#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/raw_image.h"
#include "engine/controls/toggle.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "scenes/menu_art.h"
#include "scenes/scene_building.h"
#include "scenes/shell_scenes.h"
#include "shell/art_shelf.h"
#include "shell/sound_manager.h"

namespace lawh {

namespace {

// Wraps the index, so callers may step past the end: with n pictures, n gives picture 0 again. The
// list must not be empty, as the remainder by zero is undefined.
ColoringPage pageOf(std::size_t i) {
  const std::string_view name = kColoringPictures[i % kColoringPictures.size()];
  return {std::string(name), pageResource(name)};
}

// The picture the book opens, as an index of the pictures (0 when it is none of them).
std::size_t openedPicture(Engine& engine) {
  // With nothing selected the loop condition fails before the first comparison, so the name is
  // never read from an empty selection and the result is 0.
  const auto& selected = ColoringKit::of(engine).selectedPage;
  for (std::size_t i = 0; selected && i < kColoringPictures.size(); ++i)
    if (kColoringPictures[i] == selected->name) return i;
  return 0;
}

// Shared by the icons on screen and by the recipes in coloringBookArt(), so the pictures painted
// ahead have the size the scene asks for.
constexpr int kIconPixels = 120;
constexpr Color kBackFill = Color::rgb255(53, 179, 107), kUndoFill = Color::rgb255(255, 170, 40),
                kPageFill = Color::rgb255(90, 170, 250), kFullScreenFill = Color::rgb255(160, 120, 230);
// Must hold each emoji this scene puts on a button; a new icon belongs here too, or it is missing
// from the art painted ahead.
constexpr const char32_t* kButtonIcons[] = {U"\U0001F9FD",   U"\u2B05\uFE0F", U"\u21A9\uFE0F",
                                            U"\u25B6\uFE0F", U"\u25C0\uFE0F", U"\u2195\uFE0F",
                                            U"\u23FA\uFE0F"};

// Each fill makes its own recipe, so a button with a new colour also needs that colour in
// coloringBookArt().
ArtRecipe buttonArt(Color fill) {
  return ringedDiscArt(256, fill, Color::white(), 0.1f);
}
// The same 360 by 1060 as the panel in buildPalette(); change both together, or the rounded
// corners stretch.
ArtRecipe paletteArt() {
  return roundedRectArt(360, 1060, 0.1f, Color::white());
}
ArtRecipe chosenRingArt() {
  return ringedDiscArt(256, Color::clear(), Color::rgb255(255, 176, 0), 0.14f);
}

// A null emoji leaves a plain disc, as the colour buttons need. The returned object carries a
// Button, which callers fetch with get<Button>() to add their own action beside the click sound.
Object& roundButton(Object& parent, std::string name, Vec2 anchor, Vec2 at, float size, Color fill,
                    const char32_t* emoji) {
  Button& button = artButton(parent, std::move(name), anchor, at, {size, size}, buttonArt(fill));
  Object& o = button.object();
  if (emoji)
    addImage(uiBox(o, "Icon", {0.5f, 0.5f}, {}, {size * 0.6f, size * 0.6f}),
             emojiSprite(o.engine(), emoji, kIconPixels));
  // Every button clicks, whatever else it does.
  button.onClick.add(o, [click = loadClip(o.scene(), "Sounds/UI/Click")](Object& self) {
    SoundManager::Instance(self.engine()).PlaySound(click, SoundChannel::Clicks, 0.7f);
  });
  return o;
}

void buildPalette(Scene& scene, Object& canvas, ColoringCanvas& page) {
  Object& panel = uiBox(canvas, "Palette", {1, 0.5f}, {-200, 0}, {360, 1060});
  addImage(panel, artSprite(scene.engine(), paletteArt()), Color::rgb255(255, 255, 255, 210));
  auto& palette = panel.add<ColoringPalette>();
  palette.canvas = &page;
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    // Two columns, filled row by row, with i / 2 as a whole-number row: colour 5 lands at x = 80,
    // y = 420 - 2 * 112 = 196. Sixteen colours end at y = -364; a ninth row would fall at -476, on
    // top of the eraser at -480.
    const float x = i % 2 ? 80.0f : -80.0f, y = 420.0f - float(i / 2) * 112;
    Object& b = roundButton(panel, "Colour_" + std::to_string(i), {0.5f, 0.5f}, {x, y}, 100,
                            kPalette[i].color, nullptr);
    // Buttons, colours and voices are parallel lists: entry i of each belongs to the same colour,
    // so they must grow together.
    palette.buttons.push_back(b.get<Button>());
    palette.colours.push_back(kPalette[i].color);
    palette.voices.push_back(loadClip(scene, kPalette[i].voice));
  }
  Object& eraser = roundButton(panel, "Eraser", {0.5f, 0.5f}, {0, -480}, 100, Color::white(), U"\U0001F9FD");
  palette.eraser = eraser.get<Button>();
  palette.eraserVoice = loadClip(scene, kEraserVoice);
  // As large as a colour button and clear in the middle, so the colour under the ring stays
  // visible.
  Object& ring = uiBox(panel, "Chosen", {0.5f, 0.5f}, {}, {100, 100});
  addImage(ring, artSprite(scene.engine(), chosenRingArt()));
  palette.Chosen = &ring;
}

}  // namespace

std::vector<ArtRecipe> coloringBookArt() {
  std::vector<ArtRecipe> recipes{paletteArt(), chosenRingArt()};
  // White is the eraser's disc; the others are the buttons around the page.
  for (Color fill : {Color::white(), kBackFill, kUndoFill, kPageFill, kFullScreenFill})
    recipes.push_back(buttonArt(fill));
  // A palette colour may repeat a fill listed above; artCatalog() keeps only the first recipe of
  // each name.
  for (const auto& entry : kPalette) recipes.push_back(buttonArt(entry.color));
  for (const char32_t* icon : kButtonIcons) recipes.push_back(emojiArt(icon, kIconPixels));
  return recipes;
}

void buildColoringBookScene(Scene& scene) {
  Engine& engine = scene.engine();
  addMainCamera(scene, 5.4f, Color::rgb255(236, 246, 255));
  buildSoundManager(scene);
  const std::size_t current = openedPicture(engine);

  Object& canvas = makeCanvas(scene, "Canvas", 0);
  addImage(uiFill(canvas, "BG"), gradientSprite(Color::rgb255(230, 244, 255), Color::rgb255(214, 236, 214)));
  Object& view = uiFill(canvas, "Page");
  view.add<RawImage>();
  auto& page = view.add<ColoringCanvas>();
  page.defaultPage = pageOf(current);
  page.FillClip = loadClip(scene, "Sounds/Paint/Fill");
  page.UndoClip = loadClip(scene, "Sounds/Paint/Undo");
  page.EmptyClip = loadClip(scene, "Sounds/UI/Click");

  // The drawing area: the screen left of the palette, below the top buttons.
  Object& area = uiBox(canvas, "DrawingArea", {0, 0}, {760, 470}, {1460, 900});
  area.add<RectToCanvasPosition>().cameraController = &page;

  buildPalette(scene, canvas, page);

  Object& back = roundButton(canvas, "BackBtn", {0, 1}, {80, -80}, 120, kBackFill, U"\u2B05\uFE0F");
  // Has to match kColoringMainScene, the name the picture chooser is registered under.
  back.add<OpenSceneButton>().scene = "ColoringMain";
  Object& undo = roundButton(canvas, "UndoBtn", {0, 1}, {230, -80}, 120, kUndoFill, U"\u21A9\uFE0F");
  // Runs in addition to the click sound that roundButton() has already attached.
  undo.get<Button>()->onClick.add(page, [](ColoringCanvas& c) { c.Undo(); });

  Object& previous = roundButton(canvas, "PreviousPage", {0, 0.5f}, {70, 0}, 110, kPageFill, U"\u25B6\uFE0F");
  auto& toPrevious = previous.add<SetPageButton>();
  // Adding the count before subtracting one keeps the unsigned index from going below zero: from
  // picture 0 of n it gives n - 1, the last picture.
  toPrevious.page = pageOf(current + kColoringPictures.size() - 1);
  toPrevious.canvas = &page;
  Object& next = roundButton(canvas, "NextPage", {0, 0.5f}, {1450, 0}, 110, kPageFill, U"\u25C0\uFE0F");
  auto& toNext = next.add<SetPageButton>();
  // From the last picture this is n, which pageOf() wraps to the first.
  toNext.page = pageOf(current + 1);
  toNext.canvas = &page;

  // Built by hand because it needs a Toggle where roundButton() adds a Button, so its click sound
  // is attached separately below. The 72-unit icons keep roundButton()'s proportion, 0.6 of 120.
  Object& full = uiBox(canvas, "FullScreen", {0, 1}, {380, -80}, {120, 120});
  addImage(full, artSprite(engine, buttonArt(kFullScreenFill)), Color::white(), true);
  Object& grow = uiBox(full, "Grow", {0.5f, 0.5f}, {}, {72, 72});
  UiImage& growIcon = addImage(grow, emojiSprite(engine, U"\u2195\uFE0F", kIconPixels));
  Object& shrink = uiBox(full, "Shrink", {0.5f, 0.5f}, {}, {72, 72});
  UiImage& shrinkIcon = addImage(shrink, emojiSprite(engine, U"\u23FA\uFE0F", kIconPixels));
  auto& toggle = full.add<Toggle>();
  // Both icons lie on the same spot: the toggle governs the shrink icon and HideGraphicWhileOn the
  // grow icon, so the switch shows one or the other.
  toggle.graphic = &shrinkIcon;
  toggle.onValueChanged.add(full, [click = loadClip(scene, "Sounds/UI/Click")](Object& self, bool) {
    SoundManager::Instance(self.engine()).PlaySound(click, SoundChannel::Clicks, 0.7f);
  });
  full.add<FullViewSwitch>().canvas = &page;
  full.add<HideGraphicWhileOn>().graphic = &growIcon;
}

void registerColoringBookScene(Engine& engine) {
  // The name comes from the kit, so this registration and code that opens the book by the kit's
  // constant cannot drift apart.
  engine.registerScene(std::string(ColoringKit::kScene), buildColoringBookScene);
}

}  // namespace lawh
