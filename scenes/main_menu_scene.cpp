/*
 * Builds the main menu: four planets on a turning carousel in front of a starry sky, with the
 * loading screen, the side menu and the account objects. Each entry of kLooks gives one planet its
 * names, colours and place, a quarter turn after the one before. The SlidePlanet component
 * receives the carousel, the clips and the loading screen's parts, so it is built after them. The
 * front volume comes next, because its checker reports to that component. mainMenuArt repeats the
 * recipes used here so that they can be painted ahead.
 */
#include "scenes/main_menu_scene.h"

#include <string>

#include "account/content.h"
#include "account/content_lists.h"
#include "engine/audio/audio_clip.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/controls/slider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "platform/text_shaper.h"
#include "scenes/account_screens.h"
#include "scenes/grown_up_gate.h"
#include "scenes/loading_screen.h"
#include "scenes/menu_art.h"
#include "scenes/scene_building.h"
#include "scenes/shell_scenes.h"
#include "scenes/side_menu.h"
#include "shell/art_shelf.h"
#include "shell/collider_checker.h"
#include "shell/glow_light.h"
#include "shell/planet_billboard.h"
#include "shell/slide_planet.h"
#include "shell/web_links.h"

namespace lawh {

namespace {

constexpr Color kNightSky = Color::rgb255(24, 26, 78);
constexpr Color kTitleColour = Color::rgb255(255, 236, 150);
constexpr Vec3 kCameraPosition{0, 7, -42};
constexpr float kFieldOfView = 34;  // degrees
constexpr int kPlanetPixels = 384;
// Makes the picture exactly as wide as the planet's diameter, so it matches the collider of the
// same radius. With a radius of 4, for example, this would be 384 / 8 = 48 pixels per unit.
constexpr float kPlanetPixelsPerUnit = kPlanetPixels / (2 * kPlanetRadius);

// word is more than a label: it forms the object names "<word>Planet" and "Plane_<word>" and
// chooses the face in addFace. light, dark and band colour the planet, and band also colours its
// glow.
struct PlanetLook {
  std::string_view word;
  std::string_view title;  // Arabic, as typed
  Color light, dark, band;
};
// The order is the order around the carousel, and the first entry starts in front. The characters
// of the loading screen follow a different order, so one index does not fit both.
constexpr std::array<PlanetLook, 4> kLooks{{
    {"Letters", "الحروف", Color::rgb255(255, 178, 90), Color::rgb255(226, 78, 44),
     Color::rgb255(255, 226, 130)},
    {"Numbers", "الأرقام", Color::rgb255(120, 206, 255), Color::rgb255(40, 92, 220),
     Color::rgb255(180, 240, 255)},
    {"Shapes", "الأشكال", Color::rgb255(200, 150, 255), Color::rgb255(112, 52, 204),
     Color::rgb255(244, 206, 255)},
    {"Colors", "الألوان", Color::rgb255(150, 240, 140), Color::rgb255(30, 160, 96),
     Color::rgb255(255, 240, 120)},
}};

constexpr Color kStarGlow = Color::rgb255(255, 250, 220);

ArtRecipe planetOfLookArt(const PlanetLook& look) {
  return planetArt(kPlanetPixels, look.light, look.dark, look.band);
}
ArtRecipe planetGlowArt(const PlanetLook& look) {
  return glowArt(256, look.band);
}

AudioClipPtr clip(Scene& scene, std::string_view resource) {
  return scene.engine().resources().load<AudioClip>(resource);
}

// Far away twinkles on a fixed pattern (the seeded generator is left to the balloons).
void buildSky(Scene& scene) {
  // Multiplying i by a number and taking the remainder by a prime scatters the stars without
  // repeating a column or a row among the 48. Star 1 gets x = (37 / 97 - 0.5) * 150, about -17.8,
  // y about 29.6 and size 0.6 + 6 / 5 = 1.8.
  Object& sky = scene.create("Sky");
  auto glow = artSprite(scene.engine(), glowArt(64, kStarGlow));
  for (int i = 0; i < 48; ++i) {
    Object& star = sky.addChild("Star");
    const float x = float((i * 37) % 97) / 97.0f - 0.5f, y = float((i * 61) % 89) / 89.0f - 0.5f;
    star.setPosition({x * 150, y * 84 + 14, 90});
    const float size = 0.6f + float((i * 13) % 7) / 5.0f;
    star.setLocalScale({size, size, size});
    auto& sprite = star.add<SpriteRenderer>();
    sprite.sprite = glow;
    // Far below the orders of the planets and their glow (-5), so the stars stay behind them.
    sprite.sortingOrder = -100000;
  }
}

// The face sits slightly in front of its planet and has sorting order 1, between the glow at -5
// and the title at 2. A word that is not matched below gets the three shapes.
void addFace(Scene& scene, Object& planet, std::string_view word) {
  Object& face = planet.addChild("Face");
  face.setLocalPosition({0, 0, -0.01f});
  if (word == "Letters" || word == "Numbers") {
    auto& text = face.add<TextMesh>();
    text.text = shapeArabic(word == "Letters" ? "أ ب ت" : "١٢٣");
    text.fontSize = 150;
    text.characterSize = 0.14f;
    text.sortingOrder = 1;
    return;
  }
  if (word == "Colors") {
    auto& sprite = face.add<SpriteRenderer>();
    sprite.sprite = emojiSprite(scene.engine(), U"\U0001F3A8", 160, 50);  // a palette
    sprite.sortingOrder = 1;
    return;
  }
  const auto shapes = artSprites(scene.engine(), shapeArt());
  // Pairs of shape index and colour, from left to right at x -1.7, 0 and 1.7. The middle one is
  // raised to 0.9 and the outer two sit at -0.4.
  const std::array<std::pair<int, Color>, 3> picks{
      {{2, Color::rgb255(255, 90, 90)}, {1, Color::rgb255(90, 170, 255)}, {0, Color::rgb255(255, 230, 80)}}};
  for (std::size_t i = 0; i < picks.size(); ++i) {
    Object& s = face.addChild("Shape");
    s.setLocalPosition({(float(i) - 1) * 1.7f, (i == 1 ? 0.9f : -0.4f), 0});
    auto& sprite = s.add<SpriteRenderer>();
    sprite.sprite = shapes[picks[i].first];
    // Wraps the same texture in a new sprite with its own scale. The sprite from the art shelf is
    // left as it is for its other users.
    sprite.sprite = Sprite::of(sprite.sprite->texture, 140);
    sprite.color = picks[i].second;
    sprite.sortingOrder = 1;
  }
}

void buildPlanet(Scene& scene, Object& carousel, int k) {
  const PlanetLook& look = kLooks[k];
  const std::string word(look.word);
  Object& holder = carousel.addChild(word + "Planet");
  // The carousel starts turned by -kStartRotation, which cancels the same angle here. Planet k
  // therefore starts at 90 * k degrees: "Letters" stands at (0, 0, -kCarouselRadius), nearest the
  // camera and inside the front volume. Change the start angle in only one of the two places and
  // no planet lines up.
  holder.setLocalPosition(Quat::euler({0, SlidePlanet::kStartRotation + 90.0f * k, 0}) *
                          Vec3{0, 0, -kCarouselRadius});
  holder.add<PlanetBillboard>();

  Object& light = holder.addChild("PointLight");
  light.setLocalPosition({0, 0, 0.05f});
  auto& glow = light.add<SpriteRenderer>();
  // 256 pixels spread over five planet radii make the glow two and a half times as wide as the
  // planet, so it shows as a halo around the edge.
  glow.sprite = artSprite(scene.engine(), planetGlowArt(look), 256 / (5 * kPlanetRadius));
  glow.sortingOrder = -5;
  // The glow is off in two ways, with zero intensity and an inactive object, so lighting a planet
  // means changing both.
  light.add<GlowLight>().intensity = 0;
  light.setActive(false);

  Object& planet = holder.addChild("Plane_" + word);
  auto& sprite = planet.add<SpriteRenderer>();
  sprite.sprite = artSprite(scene.engine(), planetOfLookArt(look), kPlanetPixelsPerUnit);
  // The same radius as the drawn disc, so a touch hits the planet where it is seen.
  planet.add<SphereCollider>().radius = kPlanetRadius;
  addFace(scene, planet, look.word);

  Object& title = holder.addChild("Canvas").addChild("Text");
  // Stands 1.5 units above the planet's upper edge, so it moves along if the radius changes.
  title.setLocalPosition({0, kPlanetRadius + 1.5f, -0.02f});
  auto& text = title.add<TextMesh>();
  text.text = shapeArabic(look.title);
  text.fontSize = 96;
  text.characterSize = 0.2f;
  // Transparent as well as inactive: activating the title is not enough, its alpha has to rise
  // too, which allows a fade.
  text.color = kTitleColour.withAlpha(0);
  text.sortingOrder = 2;
  title.setActive(false);
}

SlidePlanet& buildMenu(Scene& scene, Object& carousel, const LoadingScreenObjects& loading) {
  Object& o = scene.create("PlanetsMenu");
  auto& menu = o.add<SlidePlanet>();
  menu.currentObj = &carousel;
  menu.MagicParticlePrefab = kSparkleTemplate;
  menu.MMLoop = clip(scene, "Sounds/Music/MenuLoop");
  menu.SwipeClip = clip(scene, "Sounds/UI/Swipe");
  menu.ClickClip = clip(scene, "Sounds/UI/Click");
  menu.MagicClip = clip(scene, "Sounds/UI/Sparkle");
  menu.Clip_Letters_Voice = clip(scene, "Voices/Planets/Letters");
  menu.Clip_Numbers_Voice = clip(scene, "Voices/Planets/Numbers");
  menu.Clip_Shapes_Voice = clip(scene, "Voices/Planets/Shapes");
  menu.Clip_Colors_Voice = clip(scene, "Voices/Planets/Colors");
  menu.BalloonsParent = loading.balloons;
  menu.ProgressPanel = loading.progressPanel;
  menu.ProgressSlider = loading.progressSlider;
  // Needs a holder with at least four characters, and the index here is the one the menu uses.
  // buildMainMenu supplies them in that order.
  for (int i = 0; i < 4; ++i) menu.charactersLoading[i] = loading.characters->child(i);
  return menu;
}

void buildFrontVolume(Scene& scene, SlidePlanet& menu) {
  Object& o = scene.create("FrontVolume");
  // This is the carousel's point nearest the camera, where a planet stands when it is in front.
  o.setPosition({0, 0, -kCarouselRadius});
  // The box surrounds the front planet, so without this layer it could take the ray of a touch
  // meant for the planet inside it.
  o.setLayer(SlidePlanet::kIgnoreRaycastLayer);
  auto& volume = o.add<BoxCollider>();
  // A trigger notices the planets that pass through it without blocking them.
  volume.isTrigger = true;
  volume.size = {3, 3, 3};
  o.add<ColliderChecker>().SlidePlanetScript = &menu;
}

}  // namespace

std::vector<ArtRecipe> mainMenuArt() {
  std::vector<ArtRecipe> recipes = shapeArt();
  // Size and colour must equal those in buildSky, or the sky asks for a picture that is not in
  // this list.
  recipes.push_back(glowArt(64, kStarGlow));
  for (const PlanetLook& look : kLooks) {
    recipes.push_back(planetOfLookArt(look));
    recipes.push_back(planetGlowArt(look));
  }
  return recipes;
}

void buildMainMenu(Scene& scene) {
  addMainCamera(scene, kCameraPosition, {0, 0, 0}, kFieldOfView, kNightSky);
  buildSky(scene);
  buildSoundManager(scene);
  Object& carousel = scene.create("Planets");
  // The counterpart of the offset in buildPlanet; together they bring the first planet to the
  // front.
  carousel.setLocalRotation(Quat::euler({0, -SlidePlanet::kStartRotation, 0}));
  for (int k = 0; k < int(kLooks.size()); ++k) buildPlanet(scene, carousel, k);
  // The characters in the order the menu expects: colours, letters, numbers, shapes.
  LoadingScreenOptions options;
  options.characters = {{"ColorsCharacter", U"\U0001F99C"},   // a parrot
                        {"LettersCharacter", U"\U0001F981"},  // a lion, as in the first letter's word
                        {"NumbersCharacter", U"\U0001F419"},  // an octopus that counts
                        {"ShapesCharacter", U"\U0001F422"}};  // a turtle with a patterned shell
  LoadingScreenObjects loading = buildLoadingScreen(scene, options);
  SlidePlanet& menu = buildMenu(scene, carousel, loading);
  buildFrontVolume(scene, menu);
  // The links are kept for the last step, where the account screens exist and can supply the gate.
  WebLinks& links = buildSideMenu(scene);
  // The content ids of the account server, fetched each time the menu opens, and the progress poster
  // every activity reaches through Content::instance.
  Object& account = scene.create("AccountContent");
  account.add<ContentLists>();
  account.add<Content>();
  // A child cannot leave the app by a web page: each waits behind the account screens' addition gate.
  links.askParent = behindGate(buildAccountScreens(scene));
}

void registerMainMenuScene(Engine& engine) {
  // The menu clones its sparkle by template name, and the loading screen its balloons, so the
  // names are registered before the scene can be built.
  registerLoadingTemplates(engine);
  engine.registerScene(std::string(kMainMenuSceneName), buildMainMenu);
}

}  // namespace lawh
