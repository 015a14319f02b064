/*
 * Builds the whole story screen in one pass and wires its parts together by pointer.
 * buildStoryScene registers the page templates first, since the cover and the first two pages are
 * instantiated from them, then creates the sequencer and the book, which point at each other. The
 * cover, the ending, the pages, the buttons and the page-curl canvas are handed to the book or the
 * sequencer as they are made. The other pages are passed on only as template names. The button and
 * caption pictures come from small recipe helpers, which storySceneArt calls with the same
 * arguments.
 */
#include "scenes/story_scene.h"

#include <string>

#include "engine/collider.h"
#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/text_shaper.h"
#include "scenes/loading_screen.h"
#include "scenes/menu_art.h"
#include "scenes/scene_building.h"
#include "scenes/shell_scenes.h"
#include "scenes/story_captions.h"
#include "shell/art_shelf.h"
#include "stories/animation_manager.h"
#include "stories/click_on_start.h"
#include "stories/navigate_with_flip.h"
#include "stories/scene_1_animation.h"
#include "stories/story_caption.h"
#include "stories/the_end_animations.h"

namespace lawh {

namespace {

// Half of 10.8 world units. On a 16:9 screen the view is 19.2 wide, the size of the cover's touch
// box.
constexpr float kCameraHalfHeight = 5.4f;
constexpr Color kSky = Color::rgb255(150, 215, 255);
constexpr Color kButtonFill = Color::rgb255(255, 255, 255);
constexpr Color kButtonRim = Color::rgb255(255, 170, 60);
constexpr Color kInk = Color::rgb255(90, 50, 160);
constexpr float kArrowButtonSize = 150;
constexpr int kArrowPixels = 96;
constexpr Vec2 kWideButton{420, 150}, kSmallButton{300, 110};
constexpr Color kStartFill = Color::rgb255(80, 190, 100), kReplayFill = Color::rgb255(80, 150, 230);

// The recipe helpers are shared by the widgets and storySceneArt, so a size or colour changed here
// changes in both.
ArtRecipe roundButtonArt(float size) {
  return ringedDiscArt(int(size), kButtonFill, kButtonRim, 0.14f);
}
ArtRecipe wordButtonArt(Vec2 size, Color fill) {
  return roundedRectArt(int(size.x), int(size.y), 0.45f, fill);
}
// Has the same 1500 by 170 as the panel in buildCaption; change the two together.
ArtRecipe captionPanelArt() {
  return roundedRectArt(1500, 170, 0.3f, Color{1, 1, 1, 0.85f});
}
constexpr float kCanvasWidth = 1920;
constexpr float kShadowWidth = 70;

// Each clip's file name equals the field it fills. Voices come from "Voices/Story/", effects from
// "Sounds/Story/".
void loadStoryClips(Scene& scene, AnimationManager& story) {
  auto voice = [&scene](const char* name) { return loadClip(scene, std::string("Voices/Story/") + name); };
  auto effect = [&scene](const char* name) { return loadClip(scene, std::string("Sounds/Story/") + name); };
  story.VoiceScene1_1 = voice("VoiceScene1_1");
  story.VoiceScene2_1 = voice("VoiceScene2_1");
  story.VoiceScene2_2 = voice("VoiceScene2_2");
  story.VoiceScene2_3 = voice("VoiceScene2_3");
  story.VoiceScene4_1 = voice("VoiceScene4_1");
  story.VoiceScene4_2 = voice("VoiceScene4_2");
  story.VoiceScene4_3 = voice("VoiceScene4_3");
  story.VoiceScene4_4 = voice("VoiceScene4_4");
  story.VoiceScene5_1 = voice("VoiceScene5_1");
  story.VoiceScene6_1 = voice("VoiceScene6_1");
  story.VoiceScene6_12 = voice("VoiceScene6_12");
  story.VoiceScene6_2 = voice("VoiceScene6_2");
  story.VoiceScene6_3 = voice("VoiceScene6_3");
  story.VoiceScene7_1 = voice("VoiceScene7_1");
  story.VoiceScene7_2 = voice("VoiceScene7_2");
  story.VoiceScene8_1 = voice("VoiceScene8_1");
  story.VoiceScene9_1 = voice("VoiceScene9_1");
  story.Swishes = effect("Swishes");
  story.JumpSFX = effect("JumpSFX");
  story.BikeSFX1 = effect("BikeSFX1");
  story.BikeSFX2 = effect("BikeSFX2");
  story.TruckStart = effect("TruckStart");
  story.TruckEngine = effect("TruckEngine");
  story.TrainStart = effect("TrainStart");
  story.TrainEngine = effect("TrainEngine");
  story.RobotFly = effect("RobotFly");
  story.SecondLoop = effect("SecondLoop");
}

// Flips a picture left to right into a new texture and leaves the source as it is. It copies the
// sprite's entire texture, so it suits sprites that own their picture, not a part of a shared
// sheet.
std::shared_ptr<Sprite> mirroredSprite(const std::shared_ptr<Sprite>& sprite) {
  const Image& src = sprite->texture->image();
  Image out(src.width, src.height, src.channels);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) std::copy_n(src.at(src.width - 1 - x, y), src.channels, out.at(x, y));
  return Sprite::of(std::make_shared<Texture>(std::move(out), sprite->name + "Mirrored"));
}

Button& arrowButton(Object& canvas, std::string name, Vec2 anchor, Vec2 position, bool pointsLeft) {
  Button& b = artButton(canvas, std::move(name), anchor, position, {kArrowButtonSize, kArrowButtonSize},
                        roundButtonArt(kArrowButtonSize));
  auto arrow = artSprite(canvas.engine(), backArrowArt(kArrowPixels));
  // The recipe's arrow points right, so the left one needs the mirrored copy.
  addImage(uiBox(b.object(), "Arrow", {0.5f, 0.5f}, {}, {90, 90}), pointsLeft ? mirroredSprite(arrow) : arrow,
           kInk);
  return b;
}

Button& wordButton(Object& canvas, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                   std::string_view word, Color fill) {
  Button& b = artButton(canvas, std::move(name), anchor, position, size, wordButtonArt(size, fill));
  // The letters are half as high as the button: 75 on the wide ones, 55 on the small one.
  addArabicText(uiFill(b.object(), "Label"), word, int(size.y * 0.5f), Color::white());
  return b;
}

// A stretched-high rectangle at one side of its parent, `width` wide, switched off.
Object& curlPart(Object& parent, std::string name, float anchorX, float pivotX, float width) {
  Object& o = parent.addChild(std::move(name));
  // Anchors at 0 and 1 with no extra height stretch the part over its parent's full height. Both x
  // anchors are equal, so sizeDelta.x is the width itself, and the pivot decides which way it
  // extends. The switching off is done in curlSet.
  RectTransform& r = o.makeRect();
  r.anchorMin = {anchorX, 0};
  r.anchorMax = {anchorX, 1};
  r.pivot = {pivotX, 0.5f};
  r.sizeDelta = {width, 0};
  return o;
}

void curlSet(Object& canvas, bool forward) {
  const std::string mask = forward ? "MaskImg_Next" : "MaskImg_Back";
  const std::string leaf = forward ? "FlippedImgNext" : "FlippedImgBack";
  // Forward the fold runs from the left edge to the right (the leaf's shadow left of it, its back
  // to its right); back the other way round.
  const float side = forward ? 1 : 0;
  // Anchor and pivot share the same side, so a change of width moves only the opposite edge. Going
  // forward the right edge is pinned: at 1920 the part covers the canvas, at 960 just the right
  // half.
  Object& oldPage = curlPart(canvas, mask, side, side, kCanvasWidth);
  // Has no picture yet, like the leaf's back below.
  addImage(uiFill(oldPage, "Img"), nullptr);
  Object& fold = curlPart(canvas, leaf, side, forward ? 1.0f : 0.0f, kShadowWidth);
  addImage(fold, nullptr, Color{0, 0, 0, 0.22f});
  // Anchored to one edge of the shadow with the opposite pivot, so it grows away from it: forward
  // it starts at the shadow's right edge and extends to the right. Width 0 means nothing of the
  // leaf's back shows at first.
  Object& backMask = curlPart(fold, "Mask", forward ? 1.0f : 0.0f, forward ? 0.0f : 1.0f, 0);
  addImage(uiFill(backMask, "Img"), nullptr);
  // The inner parts need no switch of their own; they go off with these two.
  oldPage.setActive(false);
  fold.setActive(false);
}

Object& buildFlippingCanvas(Scene& scene) {
  // Sorted at 60, over the story canvas at 20, so a turning page also covers the buttons.
  Object& canvas = makeCanvas(scene, "FlippingCanvas", 60);
  curlSet(canvas, true);
  curlSet(canvas, false);
  return canvas;
}

Object& buildIntro(Object& book, NavigateWithFlip& navigation) {
  Object& intro = book.addChild("Intro");
  // Reuses the last page as the cover picture, so registerStoryPages must have run before. The new
  // name keeps it from being taken for the book's own "Page9".
  Object* page = book.engine().templates().instantiate("Page9", book.scene(), &intro);
  page->setName("IntroPicture");
  for (SkeletonAnimation* s : page->getAllInChildren<SkeletonAnimation>(true)) {
    if (s->object().name() != AnimationManager::kCharactersName) continue;
    // The template leaves its characters hidden, not looping and without an animation. The cover
    // sets all three itself; the other skeletons already play and are skipped above.
    s->setRendererEnabled(true);
    s->loop = true;
    s->setAnimationName("Scene_9_Idle");
  }
  auto& collider = page->add<BoxCollider2D>();
  collider.size = {19.2f, 10.8f};
  page->add<ClickOnStart>().NavWithFlip = &navigation;
  Object& title = intro.addChild("Title");
  title.setLocalPosition({0, 2.6f, 0});
  auto& text = title.add<TextMesh>();
  // Arabic letters change form with their neighbours, so the text is shaped before it goes into
  // the mesh.
  text.text = shapeArabic("قصة الأشكال");
  text.fontSize = 160;
  text.color = kInk;
  // Above the characters at 300 and the ending at 800.
  text.sortingOrder = 900;
  return intro;
}

// The narration's words on a soft panel along the bottom, between the back button and the left edge.
void buildCaption(Object& canvas) {
  // Leaves the text box inside a margin of 40 at the sides and 10 above and below.
  Object& panel = uiBox(canvas, "CaptionPanel", {0.5f, 0}, {-40, 90}, {1500, 170});
  addImage(panel, artSprite(canvas.engine(), captionPanelArt()));
  Text& text = addArabicText(uiBox(panel, "Caption", {0.5f, 0.5f}, {}, {1420, 150}), "", 50, kInk);
  text.wrap = true;
  text.bestFit = true;
  panel.setActive(false);
  // Sits on the canvas and not on the panel, which has just been switched off, so the component
  // stays on an active object.
  auto& caption = canvas.add<StoryCaption>();
  caption.Caption = &text;
  caption.Lines = storyCaptions();
}

}  // namespace

std::vector<ArtRecipe> storySceneArt() {
  // Needs an entry for each recipe used below; a new button size or colour pair has to be added
  // here too.
  return {roundButtonArt(kArrowButtonSize),        backArrowArt(kArrowPixels),
          wordButtonArt(kWideButton, kStartFill),  wordButtonArt(kSmallButton, kButtonRim),
          wordButtonArt(kWideButton, kReplayFill), captionPanelArt()};
}

void buildStoryScene(Scene& scene) {
  Engine& engine = scene.engine();
  registerStoryPages(engine);
  addMainCamera(scene, kCameraHalfHeight, kSky);
  buildSoundManager(scene);

  // The object's name is how the characters' skeleton events find the sequencer.
  auto& story = scene.create(std::string(AnimationManager::kObjectName)).add<AnimationManager>();
  loadStoryClips(scene, story);

  Object& bookObject = scene.create("Book");
  auto& book = bookObject.add<NavigateWithFlip>();
  // Entry n - 1 holds the template name of page n.
  for (int n = 1; n <= AnimationManager::kSceneCount; ++n)
    book.PagesPrefabs.push_back("Page" + std::to_string(n));
  book.AnimManagerScript = &story;
  story.NavigateScript = &book;

  book.StartScene = &buildIntro(bookObject, book);
  Object& end = bookObject.addChild("TheEnd");
  end.setLocalPosition({0, 0.8f, 0});
  auto& endSkeleton = end.add<SkeletonAnimation>();
  endSkeleton.sortingOrder = 800;
  endSkeleton.setData(storySkeleton(engine, "TheEnd"));
  endSkeleton.setRendererEnabled(false);
  // Switched off before the ending's component is added, so that one starts on an inactive object.
  end.setActive(false);
  auto& ending = end.add<TheEndAnimations>();
  ending.MainAnim = &endSkeleton;
  story.EndAnimation = &ending;

  // Only pages 1 and 2 are built here, both switched off behind the cover: the first becomes
  // CurrentScene, the second NextScene.
  for (int n = 1; n <= 2; ++n) {
    Object* page = engine.templates().instantiate("Page" + std::to_string(n), scene, &bookObject);
    page->setName("Page" + std::to_string(n));
    page->setActive(false);
    (n == 1 ? book.CurrentScene : book.NextScene) = page;
  }
  // Has to follow the loop, which sets CurrentScene; the component comes from page 1's characters
  // object.
  story.Scene_1_Animation =
      book.CurrentScene->find(AnimationManager::kCharactersName)->get<Scene1Animation>();

  Object& canvas = makeCanvas(scene, "StoryCanvas", 20);
  // The centre is 110 from the edge and the button 150 wide, which leaves a gap of 35.
  book.BtnBack = &arrowButton(canvas, "BtnBack", {0, 0.5f}, {110, 0}, true);
  book.BtnNext = &arrowButton(canvas, "BtnNext", {1, 0.5f}, {-110, 0}, false);
  book.BtnStart = &wordButton(canvas, "BtnStart", {0.5f, 0.13f}, {}, kWideButton, "ابدأ", kStartFill);
  book.BackToIntro =
      &wordButton(canvas, "BackToIntro", {1, 1}, {-190, -80}, kSmallButton, "البداية", kButtonRim);
  book.Btn_Replay =
      &wordButton(canvas, "Btn_Replay", {0.5f, 0.5f}, {0, 20}, kWideButton, "مرة أخرى", kReplayFill);
  // The screen opens on the cover, so the arrows and the replay button start hidden.
  book.BtnBack->object().setActive(false);
  book.BtnNext->object().setActive(false);
  book.Btn_Replay->object().setActive(false);
  book.BtnBack->interactable = false;  // page 1's script makes the forward arrow usable when it ends
  book.BtnNext->interactable = false;
  book.FlippingCanvas = &buildFlippingCanvas(scene);

  buildCaption(canvas);

  LoadingScreenOptions options;
  options.characters = {{"ShapesCharacter", U"\U0001F422"}};
  buildBackButton(canvas, buildLoadingScreen(scene, options));
}

void registerStoryScene(Engine& engine) {
  engine.registerScene(std::string(kStoryScene), buildStoryScene);
}

}  // namespace lawh
