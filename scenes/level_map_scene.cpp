/*
 * Builds a complete level map scene, for letters or for numbers, from drawn pictures, emoji
 * sprites and loaded clips. buildLevelMap makes the scenery, the canvas with its grid of level
 * buttons and the hidden activity holder, then the loading screen and the back button that needs
 * it. LevelSelection and BackNavigation are given the same map and holder, and the activity recipe
 * runs last so that it finds everything wired. Each drawn picture has one small recipe function,
 * used both by the builders and by levelMapArt, so a picture painted ahead matches the one asked
 * for.
 */
#include "scenes/level_map_scene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/shrink_to_fit.h"
#include "engine/controls/slider.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "levels/bounce.h"
#include "levels/level_selection.h"
#include "scenes/loading_screen.h"
#include "scenes/menu_art.h"
#include "scenes/scene_building.h"
#include "scenes/shell_scenes.h"
#include "shell/art_shelf.h"
#include "shell/back_navigation.h"
#include "shell/play_bg_loop.h"

namespace lawh {

namespace {

constexpr Color kDaySky = Color::rgb255(150, 214, 255);
// The first letter of each letter level's word; level 26 shows the joining form.
constexpr std::array<std::string_view, 28> kLevelLetters{"أ", "ب", "ت", "ث", "ج", "ح",  "خ", "د", "ذ", "ر",
                                                         "ز", "س", "ش", "ص", "ض", "ط",  "ظ", "ع", "غ", "ف",
                                                         "ق", "ك", "ل", "م", "ن", "هـ", "و", "ي"};
// The colours repeat in this order along the levels. Adding one here is enough, because
// openLookArt and levelMapArt both take the count from the array.
constexpr std::array<Color, 6> kOpenColours{Color::rgb255(255, 112, 112), Color::rgb255(255, 170, 60),
                                            Color::rgb255(90, 200, 120),  Color::rgb255(80, 170, 255),
                                            Color::rgb255(190, 120, 255), Color::rgb255(255, 120, 200)};

constexpr Color kSunColour = Color::rgb255(255, 236, 140);
// buildScenery picks these by index: 0 and 1 for the far hills, 2 for the near one.
constexpr std::array<Color, 3> kHillColours{Color::rgb255(150, 220, 120), Color::rgb255(140, 212, 110),
                                            Color::rgb255(110, 196, 96)};

// Both colours are the same and the ring has no width, so this is a plain disc; the hill shape
// comes from the wide, flat scale given in buildScenery.
ArtRecipe hillArt(Color c) {
  return ringedDiscArt(256, c, c, 0);
}
// n counts from 1, so the colour index is n - 1 modulo 6: level 1 takes index 0, level 6 index 5
// and level 7 index 0 again.
ArtRecipe openLookArt(int n) {
  return ringedDiscArt(200, kOpenColours[std::size_t(n - 1) % kOpenColours.size()], Color::white(), 0.1f);
}
ArtRecipe closedLookArt() {
  return ringedDiscArt(200, Color::rgb255(176, 180, 200), Color::white(), 0.1f);
}
ArtRecipe achievedLookArt() {
  return ringedDiscArt(200, Color::rgb255(255, 200, 40), Color::rgb255(255, 250, 220), 0.1f);
}
ArtRecipe noticeArt() {
  return roundedRectArt(750, 150, 0.3f, Color::white());
}

// The scenery is all placed at z 0, so what covers what depends on the sorting order alone.
void addSprite(Object& parent, std::string name, std::shared_ptr<Sprite> sprite, Vec3 at, Vec3 scale,
               int order) {
  Object& o = parent.addChild(std::move(name));
  o.setLocalPosition(at);
  o.setLocalScale(scale);
  auto& renderer = o.add<SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.sortingOrder = order;
}

// The orders run from back to front: sun -120, far hills -110, clouds -105, near hill -100. A new
// piece needs an order that fits between these and stays below the star burst's 100.
void buildScenery(Scene& scene) {
  Engine& engine = scene.engine();
  // This name and "StarParticle" are looked up when the letter activity is built, so that both can
  // be hidden while it is shown; renaming either one quietly drops it from that list.
  Object& scenery = scene.create("Scenery");
  auto hill = [&engine](std::size_t k) { return artSprite(engine, hillArt(kHillColours[k])); };
  addSprite(scenery, "Sun", artSprite(engine, glowArt(256, kSunColour)), {7.4f, 3.9f, 0}, {3, 3, 1}, -120);
  addSprite(scenery, "FarHill", hill(0), {-5, -6.2f, 0}, {7, 2.6f, 1}, -110);
  addSprite(scenery, "FarHill", hill(1), {6, -6.4f, 0}, {8, 2.8f, 1}, -110);
  addSprite(scenery, "NearHill", hill(2), {0, -7.6f, 0}, {12, 3, 1}, -100);
  auto cloud = emojiSprite(engine, U"\u2601\uFE0F", 160, 110);
  addSprite(scenery, "Cloud", cloud, {-6.5f, 4.3f, 0}, {1, 1, 1}, -105);
  addSprite(scenery, "Cloud", cloud, {4.2f, 4.6f, 0}, {0.7f, 0.7f, 1}, -105);
}

ParticleSystem& buildStarParticle(Scene& scene) {
  Object& o = scene.create("StarParticle");
  auto& stars = o.add<ParticleSystem>();
  // Index 3 is also the picture that the loading screen uses as its star, so reordering shapeArt
  // changes both.
  stars.sprite = artSprite(scene.engine(), shapeArt()[3]);
  stars.colors = {Color::rgb255(255, 230, 90), Color::white(), Color::rgb255(255, 170, 210)};
  stars.bursts = {{0, 24}};
  stars.duration = 0.2f;
  stars.startLifetime = 0.7f;
  stars.startSpeed = 4;
  stars.startSize = 0.45f;
  stars.spinSpeed = 200;
  stars.sortingOrder = 100;
  return stars;
}

// The range check comes before the array access, since n indexes kLevelLetters at n - 1. A number
// map, or a level past the 28 letters, falls back to the number itself: level 29 is labelled "29".
std::string labelOf(int n, bool numbers) {
  if (numbers || n < 1 || n > int(kLevelLetters.size())) return std::to_string(n);
  return std::string(kLevelLetters[n - 1]);
}

// The look fills the button and takes touches. The button object carries no image of its own, so
// the look that is shown is also its touch area.
Object& buildLook(Object& button, const char* name, std::shared_ptr<Sprite> face, bool shown) {
  Object& look = uiFill(button, name);
  addImage(look, std::move(face), Color::white(), true);
  look.setActive(shown);
  return look;
}

// size is the side of the square button, and its parts scale with it: at 176 the star is 79.2 wide
// and the label's font size is int(96.8), which is 96.
void buildLevelButton(Scene& scene, Object& map, int n, Vec2 at, float size, bool numbers) {
  Engine& engine = scene.engine();
  // The activity finds its buttons by this exact name, with n counting from 1.
  Object& button = uiBox(map, "Level_" + std::to_string(n), {0.5f, 0.5f}, at, {size, size});
  button.add<Button>().transition = Transition::None;
  auto& pop = button.add<AudioSource>();
  pop.setClip(loadClip(scene, "Sounds/Map/LevelPop"));
  button.add<Bounce>();
  // A new button is closed: only "Close" is shown, while "Open" and "Achieved" wait hidden. The
  // star belongs to "Achieved" and so appears and disappears with it.
  buildLook(button, "Open", artSprite(engine, openLookArt(n)), false);
  buildLook(button, "Close", artSprite(engine, closedLookArt()), true);
  Object& achieved = buildLook(button, "Achieved", artSprite(engine, achievedLookArt()), false);
  addImage(uiBox(achieved, "Star", {0.85f, 0.85f}, {}, {size * 0.45f, size * 0.45f}),
           emojiSprite(engine, U"\u2B50", 96));
  Text& label = addArabicText(uiFill(button, "Label"), labelOf(n, numbers), int(size * 0.55f));
  // The label covers the whole button above the looks, and would otherwise be the touch target in
  // place of the look beneath it.
  label.raycastTarget = false;
}

Object& buildMap(Scene& scene, Object& canvas, const LevelMapOptions& options) {
  Object& map = uiFill(canvas, "LevelMap");
  // The title owns the top band of the screen; the board shrinks, on flatter screens, to stay below it.
  constexpr float kTitleBand = 150;
  addArabicText(uiBox(map, "Title", {0.5f, 1}, {0, -kTitleBand / 2}, {1200, kTitleBand}),
                options.numbers ? "الأرقام" : "الحروف", 96, Color::rgb255(70, 60, 150));
  const int columns = options.numbers ? 5 : 7;
  // Rounds up so that a partly filled last row still counts: 28 letters in 7 columns give 34 / 7 =
  // 4 rows, and 29 would give 5.
  const int rows = (options.levels + columns - 1) / columns;
  const float size = options.numbers ? 230.0f : 176.0f;
  const float stepX = options.numbers ? 300.0f : 226.0f, stepY = options.numbers ? 300.0f : 200.0f;
  const float lift = options.numbers ? 20.0f : 0.0f;  // the board's middle above the screen's
  // The steps run between button centres, so one button size is added for the two outer halves: 6
  // * 226 + 176 = 1532 by 776 for 28 letters, 1430 by 530 for 10 numbers. At least one level is
  // expected, as zero rows would make the height negative.
  const Vec2 boardSize{(columns - 1) * stepX + size, (rows - 1) * stepY + size};
  Object& board = uiBox(map, "Board", {0.5f, 0.5f}, {0, lift}, boardSize);
  // Raising the board by lift brings its top edge that much nearer to the title, so the padding
  // grows by the same amount: 150 for letters, 170 for numbers.
  board.add<ShrinkToFit>().padding = {0, kTitleBand + lift};
  for (int n = 1; n <= options.levels; ++n) {
    // n counts from 1 but rows and columns from 0. On the letter map level 1 lands at (678, 300),
    // level 7 at (-678, 300) and level 8 starts the next row at (678, 100).
    const int row = (n - 1) / columns, column = (n - 1) % columns;
    // Right to left: level 1 at the top right.
    const Vec2 at{((columns - 1) / 2.0f - column) * stepX, ((rows - 1) / 2.0f - row) * stepY};
    buildLevelButton(scene, board, n, at, size, options.numbers);
  }
  return map;
}

// The notice is a child of the holder, so it stays hidden with it. Building the letter activity
// looks it up by name and destroys it.
Object& buildActivityHolder(Object& canvas) {
  Object& holder = uiFill(canvas, "TracingActivity");
  Object& notice = uiBox(holder, "ActivityNotReady", {0.5f, 0.5f}, {0, 40}, {1500, 300});
  addImage(notice, artSprite(canvas.engine(), noticeArt()), Color::rgb255(255, 255, 255, 230));
  addArabicText(uiFill(notice, "Text"), "نشاط الكتابة لم يجهز بعد", 90, Color::rgb255(90, 70, 160));
  holder.setActive(false);
  return holder;
}

}  // namespace

// Must list the same recipes as the builders use. The burst's star is left out here because it
// comes from shapeArt, which loadingScreenArt lists.
std::vector<ArtRecipe> levelMapArt() {
  std::vector<ArtRecipe> recipes{glowArt(256, kSunColour), closedLookArt(), achievedLookArt(), noticeArt()};
  for (Color c : kHillColours) recipes.push_back(hillArt(c));
  // Starts at 1 because openLookArt counts levels; one round of six covers every colour.
  for (std::size_t k = 1; k <= kOpenColours.size(); ++k) recipes.push_back(openLookArt(int(k)));
  return recipes;
}

LevelMapParts buildLevelMap(Scene& scene, const LevelMapOptions& options,
                            const TracingActivityRecipe& activity) {
  addMainCamera(scene, 5.4f, kDaySky);
  buildScenery(scene);
  ParticleSystem& stars = buildStarParticle(scene);
  buildSoundManager(scene);

  Object& canvas = makeCanvas(scene, "CanvasLS", 0);
  canvas.addChild("BG").add<PlayBGLoop>().LoopClip = loadClip(scene, "Sounds/Music/MapLoop");
  LevelMapParts parts;
  parts.map = &buildMap(scene, canvas, options);
  parts.activity = &buildActivityHolder(canvas);

  LoadingScreenOptions loadingOptions;
  loadingOptions.faderTakesTouches = false;
  // buildBackButton takes child 0 of the characters' holder, so this one entry is the character it
  // gets.
  loadingOptions.characters = {{"HomeCharacter", U"\U0001FA90"}};  // the ringed planet of the menu
  LoadingScreenObjects loading = buildLoadingScreen(scene, loadingOptions);
  BackNavigation& back = buildBackButton(canvas, loading);

  auto& levels = scene.create("LevelSelection").add<LevelSelection>();
  levels.Num_OF_LETTERS = options.levels;
  levels.ClickClip = loadClip(scene, "Sounds/UI/Click");
  levels.LetsStartAudio =
      loadClip(scene, options.numbers ? "Voices/Greetings/Numbers" : "Voices/Greetings/Letters");
  levels.StarParticle = &stars;
  levels.LettersObj = parts.activity;
  levels.LvlSelectionObj = parts.map;

  back.activity.LettersObj = parts.activity;
  back.activity.LvlSelectionObj = parts.map;
  // This is the default for a scene without an activity; the letter activity puts its own OnWin in
  // its place. The Ref is tested because the callback may outlive the map component.
  back.activity.OnWin = [map = Ref<LevelSelection>(&levels)] {
    if (map) map->CheckAllLevels();
  };
  parts.levels = &levels;
  parts.back = &back;
  // An empty recipe is skipped, since calling an empty std::function throws. The recipe gets parts
  // by reference, so its changes reach the caller too.
  if (activity) activity(scene, parts);
  return parts;
}

// Each scene builder keeps its own copy of the recipe, because it runs when its scene is built,
// after this function has returned.
void registerLevelMapScenes(Engine& engine, TracingActivityRecipe activity) {
  registerLoadingTemplates(engine);
  engine.registerScene(std::string(kLetterSceneName), [activity](Scene& s) {
    buildLevelMap(s, {false, LevelSelection::kLetterLevels}, activity);
  });
  engine.registerScene(std::string(kNumberSceneName), [activity](Scene& s) {
    buildLevelMap(s, {true, LevelSelection::kNumberLevels}, activity);
  });
}

}  // namespace lawh
