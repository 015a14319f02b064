/*
 * Builds in code a scene for tracing one glyph, with the controller, stage buttons, canvas and
 * screenshot script that go with it. registerTracingTestScene stores the options with the engine,
 * and when the scene loads buildTracingTestScene creates the objects, joins them through plain
 * pointers and places the glyph last. The order counts: the controller must be built before the
 * tick holder and the canvas, since both are attached to the screenshot script created with it. At
 * run time the controller draws theme numbers with the engine's random source and records the
 * praise it is asked to show.
 */
#include "support/tracing_test_scene.h"

#include "engine/camera.h"
#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "platform/arabic_display.h"
#include "scenes/scene_building.h"
#include "scenes/shell_scenes.h"
#include "shell/settings_keys.h"
#include "tracing/letter_object.h"
#include "tracing/save_screen_shot.h"
#include "tracing/theme_art.h"
#include "tracing/tracing_engine.h"
#include "tracing/tracing_templates.h"

namespace lawh {

namespace {

// Depth of the glyph. Smaller values are nearer: the stage buttons stand at 3 in front of it, the
// board at 20 and the background at 30 behind.
constexpr float kTracingZ = 4;

std::shared_ptr<Sprite> whiteSquare() {
  Image img(4, 4, 4);
  std::fill(img.pixels.begin(), img.pixels.end(), std::uint8_t(255));
  return Sprite::of(std::make_shared<Texture>(std::move(img), "White"), 4);
}

AudioClipPtr clip(Scene& scene, const char* resource) {
  return scene.engine().resources().load<AudioClip>(resource);
}

Object& uiChild(Object& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax) {
  Object& o = parent.addChild(std::move(name));
  RectTransform& r = o.makeRect();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.sizeDelta = {};
  return o;
}

void buildStageButtons(Scene& scene, TracingTestStageButtons& stages) {
  Object& holder = stages.object();
  const MarkerShape shapes[] = {MarkerShape::Circle, MarkerShape::Square, MarkerShape::Triangle};
  for (int k = 1; k <= 3; ++k) {
    // Gives y = 6, 2 and -2 for k = 1, 2 and 3, and the bezePlace object of the same number gets
    // the same height.
    float y = 6.0f - 4.0f * float(k - 1);
    Object& button = holder.addChild("Btn_" + std::to_string(k));
    button.setPosition({14, y, kTracingZ - 1});
    button.setLocalScale({1.5f, 1.5f, 1.5f});
    button.add<SpriteRenderer>().sprite = markerSprite(shapes[k - 1], tracingPalette()[std::size_t(k) * 3]);
    button.add<Button>().interactable = k == 1;
    scene.create("bezePlace" + std::to_string(k)).setPosition({13, y, kTracingZ - 1});
  }
  stages.Colors = tracingPalette();
}

void buildCanvas(Scene& scene, TracingTestController& controller, TracingTestStageButtons& stages,
                 SaveScreenShot& shot) {
  Object& canvasObject = scene.create("Canvas");
  canvasObject.makeRect();
  canvasObject.add<Canvas>();
  // The second background layer: a board behind the glyph that shows the colour of an image holder
  // outside any canvas (never drawn itself), as the activity's scene does.
  Object& board = scene.create("Board");
  board.setPosition({0, 0, 20});
  board.setLocalScale({24, 17, 1});
  auto& boardSprite = board.add<SpriteRenderer>();
  boardSprite.sprite = whiteSquare();
  boardSprite.sortingOrder = -10;
  auto& holder = board.addChild("BGImage2").add<UiImage>();
  holder.raycastTarget = false;
  board.add<TracingTestBoard>().source = &holder;
  // The stage buttons get the same holder the board reads, so a colour they set on it reaches the
  // visible board in lateUpdate.
  stages.BGImage2 = &holder;

  Object& praise = uiChild(canvasObject, "SuccessMasseg", {0.3f, 0.82f}, {0.7f, 0.98f});
  auto& praiseText = praise.add<Text>();
  praiseText.fontSize = 90;
  praiseText.color = Color::rgb255(255, 140, 40);
  controller.SuccessMessage = &praiseText;

  Object& popUp = uiChild(canvasObject, "PopUp", {0.25f, 0.4f}, {0.75f, 0.6f});
  popUp.add<UiImage>().color = Color::rgb255(255, 250, 235);
  Object& message = uiChild(popUp, "PopUpMas", {0, 0}, {1, 1});
  auto& messageText = message.add<Text>();
  messageText.color = Color::rgb255(200, 60, 60);
  popUp.setActive(false);
  shot.PopUp = &popUp;
  shot.PopUpMessage = &messageText;

  Object& flash = uiChild(canvasObject, "FlashBG", {0, 0}, {1, 1});
  auto& flashImage = flash.add<UiImage>();
  flashImage.color = Color::white().withAlpha(0);
  flashImage.raycastTarget = false;
  flash.setActive(false);
  shot.FlashBG = &flashImage;
}

void buildController(Scene& scene, TracingTestController& controller,
                     const TracingTestSceneOptions& options) {
  Engine& engine = scene.engine();
  // Assigns just the TracingThemes base of the controller and leaves its other members alone. It
  // comes first because it overwrites that whole part, which would undo theme fields set earlier.
  static_cast<TracingThemes&>(controller) = makeTracingThemes(engine);
  controller.TEST_LETTER = options.testLetter;
  Object& manager = controller.object();

  Object& background = scene.create("BG");
  background.setPosition({0, 0, 30});
  background.setLocalScale({40, 24, 1});
  auto& bg = background.add<SpriteRenderer>();
  bg.sprite = whiteSquare();
  bg.sortingOrder = -20;
  controller.BGImage = &bg;

  Object& celebrations = manager.addChild("CelebratetionObj");
  for (int t = 0; t < kStageOneThemes; ++t)
    if (t != kStageOneThemeWithoutCelebration) buildCelebration(celebrations, 1, t);
  for (int t = 0; t < kStageTwoThemes; ++t)
    if (t != kStageTwoThemeWithoutCelebration) buildCelebration(celebrations, 2, t);
  controller.CelebrationObj = &celebrations;
  controller.HappyParticle2 = &buildConfetti(scene, &manager, "HappyParticle2", Color::rgb255(255, 120, 120));
  controller.HappyParticle3 = &buildConfetti(scene, &manager, "HappyParticle3", Color::rgb255(120, 220, 140));
  controller.AudWin = clip(scene, "Sounds/Tracing/Win");
  controller.GoodClips = {clip(scene, "Voices/Praise/Great"), clip(scene, "Voices/Praise/WellDone"),
                          clip(scene, "Voices/Praise/Excellent")};

  auto& shot = manager.addChild("ScreenShot").add<SaveScreenShot>();
  shot.IsNumbers = options.kind == GlyphKind::Number;
  shot.ScreenShotClip = clip(scene, "Sounds/UI/CameraShutter");
  shot.Celeb = &celebrations;
  // buildTracingTestScene follows this pointer without a check to attach Tiks and the canvas
  // parts, so it has to be set here.
  controller.SaveShotScript = &shot;
}

}  // namespace

void TracingTestBoard::lateUpdate() {
  if (auto* sprite = object().get<SpriteRenderer>(); sprite && source) sprite->color = source->color;
}

int TracingTestController::GetRandomNum_S1() {
  return bag.GetRandomNum_S1(engine().random(), stageOneCount());
}
int TracingTestController::GetRandomNum_S2() {
  return bag.GetRandomNum_S2(engine().random(), stageTwoCount());
}

void TracingTestController::ChangeBG(int randNum) {
  // An index outside BG_ColorS2 leaves the background as it is: with five colours 0 to 4 are
  // taken, and -1 or 5 is ignored.
  if (BGImage && randNum >= 0 && randNum < int(BG_ColorS2.size()))
    BGImage->color = BG_ColorS2[std::size_t(randNum)];
}

void TracingTestController::ShowSuccessMessage(std::string_view text) {
  // Recorded as given, before the text goes to showArabic, and also when there is no label to show
  // it.
  praiseShown.emplace_back(text);
  if (SuccessMessage) showArabic(*SuccessMessage, text);
}

void buildTracingTestScene(Scene& scene, const TracingTestSceneOptions& options) {
  Engine& engine = scene.engine();
  registerLetterObjects(engine);
  // Stored before the components are created, so one that reads the level at its start finds the
  // level of these options.
  engine.settings().setInt(keys::kSelectedLevel, options.level);
  addMainCamera(scene, 9, tracingPalette()[0]);
  buildSoundManager(scene);

  auto& controller = scene.create(std::string(kLetterManagerObject)).add<TracingTestController>();
  buildController(scene, controller, options);
  auto& stages = scene.create(std::string(kStagesBtnsObject)).add<TracingTestStageButtons>();
  buildStageButtons(scene, stages);
  Object& tiks = scene.create(std::string(kTiksObject));
  controller.SaveShotScript->Tiks = &tiks;
  scene.create(std::string(kAniScriptObject)).add<TracingTestWordAnimation>();
  buildCanvas(scene, controller, stages, *controller.SaveShotScript);

  // A glyph given in the options is built directly and takes precedence; otherwise the template
  // for the kind and level is used. Only that second way can give null, and the scene then has no
  // glyph.
  Object* letter = options.glyph ? &buildLetterObject(scene, nullptr, *options.glyph)
                                 : engine.templates().instantiate(
                                       letterObjectTemplate(options.kind, options.level), scene);
  if (letter) {
    letter->setLocalPosition({0, 0, kTracingZ});
    if (auto* tracing = letter->get<TracingEngine>()) tracing->setAnswerArr(options.answer);
  }
}

void registerTracingTestScene(Engine& engine, std::string name, TracingTestSceneOptions options) {
  // Captures the options by value, because the builder runs later, when the caller's copy may be
  // gone.
  engine.registerScene(std::move(name), [options](Scene& scene) { buildTracingTestScene(scene, options); });
}

TracingEngine* findTracingEngine(Engine& engine) {
  return engine.findComponent<TracingEngine>();
}

}  // namespace lawh
