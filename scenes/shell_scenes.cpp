/*
 * Assembles the splash and the plain main menu, and registers both with the engine as functions
 * that fill a scene when it is opened. Both recipes add a camera and a sound manager; the splash
 * then connects a video player to the SplashDelay, while the menu adds a title, looping music and
 * a component that reveals the mute button. registerShellScenes also provides the intro clip,
 * which the splash later loads by its resource name.
 */
#include "scenes/shell_scenes.h"
#include "scenes/scene_building.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/camera.h"
#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/text_mesh.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "platform/text_shaper.h"
#include "platform/video_player.h"
#include "shell/art_shelf.h"
#include "shell/drawn_sprites.h"
#include "shell/intro_clip.h"
#include "shell/keep_in_all_scenes.h"
#include "shell/play_bg_loop.h"
#include "shell/sound_manager.h"
#include "shell/splash_delay.h"

namespace lawh {

namespace {

constexpr Color kNightSky = Color::rgb255(22, 26, 70);
constexpr Color kTitleColour = Color::rgb255(255, 244, 214);
constexpr Color kButtonInk = Color::rgb255(40, 60, 140);

ArtRecipe muteFaceArt() {
  return discArt(120, Color::rgb255(255, 255, 255), Color::rgb255(170, 200, 255));
}
ArtRecipe muteLookArt(bool muted) {
  return speakerArt(90, kButtonInk, muted);
}

// Stands in for the planet menu's start: the menu shows the mute button when it opens.
class ShowMuteButton : public Component {
 public:
  // Asks for the shared instance instead of the manager built with this scene, because that one
  // may be a later copy that destroys itself.
  void start() override { SoundManager::Instance(engine()).ShowMuteBtn(); }
};

Object& buildLook(Engine& engine, Object& button, std::string name, bool muted) {
  Object& look = button.addChild(std::move(name));
  RectTransform& rect = look.makeRect();
  rect.stretchToParent();
  // Relative to the stretched parent: 12 units free at every edge, so the look is 96 square on the
  // 120 button.
  rect.sizeDelta = {-24, -24};
  auto& image = look.add<UiImage>();
  image.sprite = artSprite(engine, muteLookArt(muted));
  image.raycastTarget = false;
  // Of the two looks only the unmuted one starts visible, so the button begins in the sound-on
  // state.
  look.setActive(!muted);
  return look;
}

void buildMuteButton(Engine& engine, Object& manager, SoundManager& sound) {
  Object& canvasObject = manager.addChild("Canvas");
  // As a child of the manager this canvas survives scene loads along with it. Its order of 10
  // places it above the side menu's canvas, which uses 5.
  canvasObject.add<Canvas>().sortingOrder = 10;
  Object& button = canvasObject.addChild("MuteBtn");
  RectTransform& rect = button.makeRect();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};  // the top left corner
  rect.anchoredPosition = {40, -40};
  rect.sizeDelta = {120, 120};
  auto& face = button.add<UiImage>();
  face.sprite = artSprite(engine, muteFaceArt());
  sound.MuteBtn = &button.add<Button>();
  sound.MuteImg = &buildLook(engine, button, "MuteImg", false);
  sound.UnMuteImg = &buildLook(engine, button, "UnMuteImg", true);
  button.setActive(false);
}

void buildTitle(Scene& scene) {
  Object& o = scene.create("Title");
  auto& text = o.add<TextMesh>();
  text.text = shapeArabic("لوح");
  text.fontSize = 300;
  text.color = kTitleColour;
}

}  // namespace

std::vector<ArtRecipe> shellScenesArt() {
  return {muteFaceArt(), muteLookArt(false), muteLookArt(true)};
}

Object& buildSoundManager(Scene& scene) {
  Object& o = scene.create("SoundManager");
  o.setTag(std::string(SoundManager::kTag));
  // Must equal the tag set on the object above, since both identify the same surviving manager.
  o.add<KeepInAllScenes>().Tag = std::string(SoundManager::kTag);
  auto& sound = o.add<SoundManager>();
  sound.ClickMute = loadClip(scene, "Sounds/UI/Mute");
  buildMuteButton(scene.engine(), o, sound);
  return o;
}

void buildSplash(Scene& scene, std::string_view clipResource) {
  addMainCamera(scene, 5, kNightSky);
  buildSoundManager(scene);
  Object& video = scene.create("VideoPlayer");
  auto& player = video.add<VideoPlayer>();
  player.clip = scene.engine().resources().load<VideoClip>(clipResource);  // a missing clip is logged
  scene.create("Splash").add<SplashDelay>().videoPlayer = &player;
}

void buildPlainMainMenu(Scene& scene) {
  addMainCamera(scene, 5, kNightSky);
  buildSoundManager(scene);
  buildTitle(scene);
  Object& menu = scene.create("Menu");
  menu.add<PlayBGLoop>().LoopClip = loadClip(scene, "Sounds/Music/MenuLoop");
  menu.add<ShowMuteButton>();
}

void registerShellScenes(Engine& engine) {
  // The intro's sound is loaded here, during registration, and not when the splash opens.
  engine.resources().provide<VideoClip>(
      std::string(kIntroClipResource),
      std::make_shared<IntroClip>(engine.resources().load<AudioClip>("Sounds/Music/Intro")));
  // The lambda supplies the default clip resource, as a default argument is not part of a
  // function's type; buildPlainMainMenu takes just the scene and can be passed directly.
  engine.registerScene(std::string(kSplashScene), [](Scene& s) { buildSplash(s); });
  engine.registerScene(std::string(kMainMenuScene), buildPlainMainMenu);
}

}  // namespace lawh
