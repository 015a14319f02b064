/*
 * Builds the loading screen, the templates of its balloons and sparkle, and the back button that
 * leads through it. Its sprites are made once, kept as an engine service and shared by the
 * templates. buildLoadingScreen registers the templates if needed, builds a mostly hidden canvas
 * and returns pointers to the parts that other components need. buildBackButton takes that result,
 * so the loading screen has to be built first. Spawners refer to balloons by template name, not by
 * pointer.
 */
#include "scenes/loading_screen.h"

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/slider.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/particle_system.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "scenes/menu_art.h"
#include "scenes/scene_building.h"
#include "shell/art_shelf.h"
#include "shell/back_navigation.h"
#include "shell/fade_out_screen.h"
#include "shell/floating.h"
#include "shell/move_color.h"
#include "shell/move_shape.h"
#include "shell/move_star.h"
#include "shell/stars_controller.h"

namespace lawh {

namespace {

// Above the level map's canvas, which uses order 0.
constexpr int kLoadingCanvasOrder = 20;
constexpr Vec2 kBalloonSize{200, 250};
constexpr Vec2 kShapeSize{200, 200};
constexpr int kBurstFrames = 5;
constexpr int kBlots = 4;

// A balloon's frames: intact, then bursting.
std::vector<std::shared_ptr<Sprite>> burstOf(Engine& engine, std::shared_ptr<Sprite> intact) {
  // The intact picture has to stay at index 0, as buildShapeBalloon replaces the front frame with
  // its own. The burst pictures follow it in order.
  std::vector<std::shared_ptr<Sprite>> frames{std::move(intact)};
  for (auto& frame : artSprites(engine, burstArt(kBurstFrames))) frames.push_back(std::move(frame));
  return frames;
}

// The loading screen's sprites, made once per engine.
struct LoadingArt {
  // The later members are made from the earlier ones: the bursts start with the finished balloons,
  // and the star is entry 3 of shapes, so shapeArt must give at least four pictures.
  explicit LoadingArt(Engine& engine)
      : letterBalloon(artSprite(engine, balloonArt(true))),
        balloon(artSprite(engine, balloonArt(false))),
        letterBurst(burstOf(engine, letterBalloon)),
        burst(burstOf(engine, balloon)),
        shapes(artSprites(engine, shapeArt())),
        blots(artSprites(engine, blotArt(kBlots))),
        star(shapes[3]) {}
  // Members are initialised in the order of declaration, whatever the constructor's list says.
  // Keep the balloons before the bursts and shapes before star, or the constructor reads members
  // that do not exist yet.
  std::shared_ptr<Sprite> letterBalloon, balloon;
  std::vector<std::shared_ptr<Sprite>> letterBurst, burst, shapes, blots;
  std::shared_ptr<Sprite> star;
};

// The first call makes the sprites and hands them to the engine; later calls find that service and
// return the same object. Callers get a shared reference, so they must copy a list before changing
// it.
LoadingArt& art(Engine& engine) {
  if (auto* a = engine.service<LoadingArt>()) return *a;
  return engine.provide(std::make_shared<LoadingArt>(engine));
}

// The size and colours of this and the next three pictures are set only here, so the list painted
// ahead cannot drift from what the screen asks for.
ArtRecipe panelArt() {
  return roundedRectArt(520, 60, 0.45f, Color::white());
}
ArtRecipe sliderArt() {
  return roundedRectArt(480, 28, 0.45f, Color::white());
}
ArtRecipe backButtonArt() {
  return ringedDiscArt(200, Color::rgb255(255, 140, 60), Color::white(), 0.12f);
}
ArtRecipe backArrowOfButtonArt() {
  return backArrowArt(120);
}

AudioClipPtr popClip(Engine& engine) {
  return engine.resources().load<AudioClip>("Sounds/Loading/BalloonPop");
}

// A balloon's x counts from the middle of the loading area and its y from the bottom edge, as its start
// range and its re-roll at the top assume; standing on its y, it has left the screen when it re-rolls.
Object& templateRoot(Scene& scene, Object* parent, std::string_view name, Vec2 size) {
  // With a null parent the object is created at the top level of the scene, so a template can be
  // built with or without a place to go.
  Object& o = parent ? parent->addChild(std::string(name)) : scene.create(std::string(name));
  RectTransform& rect = o.makeRect();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0};
  rect.sizeDelta = size;
  return o;
}

// The balloon's own frames show the pop, so the button adds no transition to the picture.
Button& addBalloonButton(Object& o) {
  auto& button = o.add<Button>();
  button.transition = Transition::None;
  return button;
}

// The balloon comes without its letter: "txt" is empty and inactive, so a letter has to be set and
// the object activated before it can be read.
Object& buildLetterBalloon(Scene& scene, Object* parent) {
  Engine& engine = scene.engine();
  Object& o = templateRoot(scene, parent, kLetterBalloonTemplate, kBalloonSize);
  addImage(o, art(engine).letterBalloon, Color::white(), true);
  addBalloonButton(o);
  // Inside the balloon's round window (about 100 units across, 10 above the middle), with a light rim
  // so the letter in the balloon's colour reads on the dark glass.
  Object& txt = uiBox(o, "txt", {0.5f, 0.5f}, {0, 10}, {100, 100});
  // (The font's line is far taller than its letters: at 72 the letters fill the window, the line's
  // empty top and bottom run past the box.)
  Text& letter = addArabicText(txt, "", 72);
  letter.outlineWidth = 3;
  letter.outlineColor = Color::white();
  txt.setActive(false);
  auto& star = o.add<MoveStar>();
  star.AnimationSprites = art(engine).letterBurst;
  star.PopClip = popClip(engine);
  return o;
}

Object& buildShapeBalloon(Scene& scene, Object* parent) {
  Engine& engine = scene.engine();
  Object& o = templateRoot(scene, parent, kShapeBalloonTemplate, kShapeSize);
  // Only a starting picture; the component also receives the whole list of shapes.
  addImage(o, art(engine).shapes.front(), Color::white(), true);
  addBalloonButton(o);
  auto& shape = o.add<MoveShape>();
  shape.ShapesSprites = art(engine).shapes;
  shape.AnimationSprites = art(engine).burst;
  // AnimationSprites is a copy of the shared burst, so only this balloon's list changes: the
  // intact balloon at the front becomes the star, and the burst pictures after it stay.
  shape.AnimationSprites.front() = art(engine).star;
  shape.PopClip = popClip(engine);
  return o;
}

// The blot is a child of the balloon, larger than it (340 square against 200 by 250), so it
// spreads past the edges once it is shown.
Object& buildColorBalloon(Scene& scene, Object* parent) {
  Engine& engine = scene.engine();
  LoadingArt& pictures = art(engine);
  Object& o = templateRoot(scene, parent, kColorBalloonTemplate, kBalloonSize);
  addImage(o, pictures.balloon, Color::white(), true);
  addBalloonButton(o);
  Object& paint = uiBox(o, "Image", {0.5f, 0.5f}, {0, 14}, {340, 340});
  // The blot is invisible in two ways, with zero alpha here and zero scale below. Whatever shows
  // it has to raise both.
  addImage(paint, pictures.blots.front(), Color::white().withAlpha(0));
  paint.setLocalScale({0, 0, 0});
  auto& color = o.add<MoveColor>();
  // The positions in this list carry meaning: the blots at 0 to 3, then the intact balloon at 4
  // and the last burst picture at 5. Changing kBlots moves the last two.
  color.AnimationSprites = pictures.blots;
  color.AnimationSprites.push_back(pictures.balloon);
  color.AnimationSprites.push_back(pictures.burst.back());
  color.PopClip = popClip(engine);
  return o;
}

Object& buildSparkle(Scene& scene, Object* parent) {
  Object& o =
      parent ? parent->addChild(std::string(kSparkleTemplate)) : scene.create(std::string(kSparkleTemplate));
  auto& particles = o.add<ParticleSystem>();
  particles.sprite = art(scene.engine()).star;
  particles.colors = {Color::rgb255(255, 236, 120), Color::white(), Color::rgb255(255, 150, 220),
                      Color::rgb255(140, 230, 255)};
  // All 36 particles leave together at time 0, so the sparkle is one puff and not a stream.
  particles.bursts = {{0, 36}};
  particles.duration = 0.2f;
  particles.startLifetime = 0.9f;
  particles.startSpeed = 5;
  particles.startSize = 0.7f;
  particles.gravity = 3;
  particles.spinSpeed = 180;
  particles.sortingOrder = 30000;  // over the planets, whatever their distance
  return o;
}

// Returns the object it was given, so a part can be hidden in the same expression that creates it.
Object& hidden(Object& o) {
  o.setActive(false);
  return o;
}

// Only the panel is deactivated; the track and the fill are its children and appear with it. The
// panel and the slider are returned through out for the menu and the back button.
void buildProgressPanel(Object& canvas, LoadingScreenObjects& out) {
  Engine& engine = canvas.engine();
  Object& panel = hidden(uiBox(canvas, "ProgressPanel", {0.5f, 0.12f}, {}, {1040, 120}));
  addImage(panel, artSprite(engine, panelArt()), Color::rgb255(255, 255, 255, 220));
  Object& track = uiBox(panel, "ProgressSlider", {0.5f, 0.5f}, {}, {960, 56});
  addImage(track, artSprite(engine, sliderArt()), Color::rgb255(200, 205, 235));
  Object& fill = uiFill(track, "Fill");
  addImage(fill, artSprite(engine, sliderArt()), Color::rgb255(255, 150, 40));
  auto& slider = track.add<Slider>();
  // The bar only displays progress, so a touch must not drag it.
  slider.interactable = false;
  slider.direction = SliderDirection::RightToLeft;  // Arabic reads from the right
  slider.fillRect = &fill;
  out.progressPanel = &panel;
  out.progressSlider = &slider;
}

}  // namespace

// Every recipe drawn by this screen and its templates belongs here; the emoji pictures and the
// gradient are not recipes and are left out.
std::vector<ArtRecipe> loadingScreenArt() {
  std::vector<ArtRecipe> recipes{balloonArt(true), balloonArt(false), panelArt(),
                                 sliderArt(),      backButtonArt(),   backArrowOfButtonArt()};
  for (const std::vector<ArtRecipe>& more : {burstArt(kBurstFrames), shapeArt(), blotArt(kBlots)})
    recipes.insert(recipes.end(), more.begin(), more.end());
  return recipes;
}

// The builders are registered as functions and run when a template is needed, so no scene has to
// exist yet.
void registerLoadingTemplates(Engine& engine) {
  Templates& templates = engine.templates();
  templates.add(std::string(kLetterBalloonTemplate), buildLetterBalloon);
  templates.add(std::string(kShapeBalloonTemplate), buildShapeBalloon);
  templates.add(std::string(kColorBalloonTemplate), buildColorBalloon);
  templates.add(std::string(kSparkleTemplate), buildSparkle);
}

LoadingScreenObjects buildLoadingScreen(Scene& scene, const LoadingScreenOptions& options) {
  Engine& engine = scene.engine();
  // The four templates are registered together, so finding one of them shows that all are there.
  // This lets a scene be built without its register function having run first.
  if (!engine.templates().has(kLetterBalloonTemplate)) registerLoadingTemplates(engine);
  LoadingScreenObjects out;
  Object& canvas = makeCanvas(scene, "LoadingCanvas", kLoadingCanvasOrder);

  // First child of the canvas, so the parts added after it are drawn over the black.
  Object& fader = uiFill(canvas, "FaderBG");
  // It has no sprite, so the fader is a flat black area. The last argument decides whether touches
  // stop at it or reach the canvas below.
  addImage(fader, nullptr, Color::black(), options.faderTakesTouches);
  fader.add<FadeOutScreen>();
  out.fader = &fader;

  addImage(hidden(uiFill(canvas, "LoadingBG")),
           gradientSprite(Color::rgb255(120, 90, 220), Color::rgb255(60, 170, 235)));

  Object& image = hidden(uiBox(canvas, "LoadingImg", {0.5f, 0.6f}, {}, {280, 280}));
  addImage(image, emojiSprite(engine, U"\U0001F680", 160));  // a rocket on its way
  image.add<Floating>();

  addArabicText(hidden(uiBox(canvas, "LoadingText", {0.5f, 0.36f}, {}, {1000, 150})), "جارٍ التحميل...", 84);

  // Over the picture and the caption, under the progress panel.
  Object& balloons = hidden(uiFill(canvas, "Balloons"));
  auto& spawner = balloons.add<StarsController>();
  // These are template names, resolved when a balloon is cloned, which is why the templates have
  // to be registered before the spawner runs.
  spawner.StarPrefab = kLetterBalloonTemplate;
  spawner.ShapePrefab = kShapeBalloonTemplate;
  spawner.ColorPrefab = kColorBalloonTemplate;
  out.balloons = &balloons;

  buildProgressPanel(canvas, out);

  // The holder stays active while each character starts hidden, so showing a character takes one
  // step. The children keep the order of options.characters, and callers pick them by index.
  Object& characters = uiFill(canvas, "Characters");
  for (const CharacterArt& c : options.characters)
    addImage(hidden(uiBox(characters, c.name, {0.14f, 0.3f}, {}, {330, 330})),
             emojiSprite(engine, c.emoji, 160));
  out.characters = &characters;
  return out;
}

}  // namespace lawh

namespace lawh {

// The button keeps pointers into the loading screen, so both must belong to the same scene. It is
// anchored to the corner, where 1 is the right edge and 0 the bottom.
BackNavigation& buildBackButton(Object& canvas, const LoadingScreenObjects& loading) {
  Object& o = artButton(canvas, "BackBtn", {1, 0}, {}, {100, 100}, backButtonArt()).object();
  addImage(uiBox(o, "Arrow", {0.5f, 0.5f}, {}, {60, 60}), artSprite(canvas.engine(), backArrowOfButtonArt()));
  auto& back = o.add<BackNavigation>();
  back.BackClip = canvas.engine().resources().load<AudioClip>("Sounds/UI/Back");
  back.BalloonsParent = loading.balloons;
  back.ProgressPanel = loading.progressPanel;
  back.ProgressSlider = loading.progressSlider;
  // Child 0 is the first entry of options.characters. Without a holder the character is simply
  // null.
  back.ActivityCharacters = loading.characters ? loading.characters->child(0) : nullptr;
  return back;
}

}  // namespace lawh
