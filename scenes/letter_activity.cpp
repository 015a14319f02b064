/*
 * Builds the tracing activity in code and connects its pieces. buildLetterActivity makes the world
 * first, then the screen that refers to it, and only then wires the controller, the stage
 * selection and the word animation; ActivityParts carries the pointers between these steps. At run
 * time small components keep the two halves in step: ActivityView shows the world with its canvas,
 * BoardTint and LockedLook copy state every frame, and WinPanelOnFinish watches the tracing
 * engine. The level map reaches the result through the callbacks of hooksOf, and the standalone
 * scenes build the same activity on a canvas of their own.
 */
#include "scenes/letter_activity.h"

#include <array>
#include <cmath>
#include <string>

#include "account/content.h"
#include "engine/audio/audio_clip.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/controls/button.h"
#include "engine/controls/image.h"
#include "engine/controls/text.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "scenes/level_map_scene.h"
#include "scenes/menu_art.h"
#include "scenes/scene_building.h"
#include "scenes/shell_scenes.h"
#include "shell/art_shelf.h"
#include "shell/play_img_voice.h"
#include "shell/settings_keys.h"
#include "tracing/hint_button.h"
#include "tracing/letter_controller.h"
#include "tracing/letter_object.h"
#include "tracing/letter_word_animation.h"
#include "tracing/number_word_animation.h"
#include "tracing/save_screen_shot.h"
#include "tracing/select_stage.h"
#include "tracing/theme_art.h"
#include "tracing/tracing_engine.h"
#include "tracing/tracing_templates.h"
#include "tracing/tracing_themes.h"
#include "tracing/word_pictures.h"

namespace lawh {

namespace {

// --- the view ---
constexpr Vec3 kCameraAt{0, 0, -20};
// In degrees, taken as the vertical angle. The camera and worldAtScreen both use this constant and
// kCameraAt, so points computed for the screen match what the camera shows only while the two
// share them.
constexpr float kFieldOfView = 60;
constexpr float kGlyphDepth = 4;  // where the entry zoom leaves the glyph
constexpr Color kSky = Color::rgb255(186, 228, 255);

// --- the word animation's stage (world units; see letter_word_animation.h for how the sequence moves them)
// ---
constexpr Vec3 kTitleSpawn{0, 5.5f, 0};
constexpr Vec3 kLetterHolderParent{-12, 0, 0};
constexpr Vec3 kLetterHolder{-20, -2.5f, 70};  // in the parent: far to the left, deep in the scene
constexpr Vec3 kLetterWordAt{14, 9.5f, 0};
constexpr Vec3 kLetterTarget2{-14, 0, 100};
constexpr Vec3 kNumberHolderParent{-14, 0, 0};
constexpr Vec3 kNumberHolder{-45, -40, 270};
constexpr float kNumberHolderScale = 11;
constexpr Vec3 kNumberTarget1{0, 5, -35};
constexpr Vec3 kNumberTarget2{-11, 9, 0};

// --- the canvas (1920 x 1080 units) ---
constexpr float kStageButtonSize = 190;
constexpr float kStageButtonX = 150;
constexpr float kStageButtonStep = 250;
constexpr float kLevelButtonSize = 170;
constexpr float kLevelButtonY = 110;
constexpr float kLevelButtonStep = 260;

// Lower orders draw first: the backdrop, then the board, then the text meshes at 3 and the number
// holder's star at 4.
constexpr int kBackdropOrder = -20, kBoardOrder = -15;

// Shows the activity's world (a scene root, so that no canvas draws over it) while the activity's
// screen part is shown, and switches the scene's other cameras and the given objects off meanwhile, so
// the activity's own camera is the main one and the map's scenery stays out of its picture.
class ActivityView : public Component {
 public:
  // These three are set after the component has been added, so code that runs during the add must
  // cope with them being null or empty.
  Ref<Object> world;
  Ref<Camera> own;
  std::vector<Ref<Object>> hide;

  void start() override { takeOver(); }
  // An enable that comes before the builder has set the world does nothing here and leaves the
  // work to start. On later showings start does not run again, so this is what takes over.
  void onEnable() override {
    if (world) takeOver();
  }
  // Undoes takeOver from its two lists. Each entry is checked because a camera or object may have
  // been destroyed in the meantime, and the lists are emptied so that the next showing records
  // afresh.
  void onDisable() override {
    if (world) world->setActive(false);
    for (auto& c : camerasOff_)
      if (c) c->setEnabled(true);
    for (auto& o : hidden_)
      if (o) o->setActive(true);
    camerasOff_.clear();
    hidden_.clear();
  }

 private:
  void takeOver() {
    world->setActive(true);
    // The cameras are collected first and switched off in a second loop, so the list being walked
    // cannot change under the loop if disabling a camera alters it.
    for (Camera* c : engine().physics().cameras())
      if (c != own.get()) camerasOff_.emplace_back(c);
    for (auto& c : camerasOff_)
      if (c) c->setEnabled(false);
    // Only objects that are active now are recorded. One that was already hidden for another
    // reason therefore stays hidden when the activity closes, and a second takeOver adds no
    // duplicates.
    for (auto& o : hide)
      if (o && o->activeSelf()) {
        o->setActive(false);
        hidden_.push_back(o);
      }
  }
  std::vector<Ref<Camera>> camerasOff_;
  std::vector<Ref<Object>> hidden_;
};

// The board behind the glyph takes the colour the tracing engine gives the second background layer
// (a UI image, which would draw over the scene; here it only carries the colour).
class BoardTint : public Component {
 public:
  Ref<UiImage> source;
  Ref<SpriteRenderer> board;
  float opacity = 0.9f;
  // Copies red, green and blue but not the source's alpha: the board keeps its own opacity of 0.9.
  // Running in lateUpdate lets it pick up a colour set earlier in the same frame.
  void lateUpdate() override {
    if (source && board) board->color = {source->color.r, source->color.g, source->color.b, opacity};
  }
};

// A stage button shows its padlock while it cannot be used.
class LockedLook : public Component {
 public:
  Ref<Button> button;
  Ref<Object> lock, icon;
  // Reads the button's state each frame, so whoever changes interactable need not know about the
  // padlock. Exactly one of the lock and the marker icon is active at a time.
  void lateUpdate() override {
    if (!button) return;
    if (lock) lock->setActive(!button->interactable);
    if (icon) icon->setActive(button->interactable);
  }
};

// Once the third stage of the level is finished, the panel inviting to the next level shows; a new
// level hides it (choosing a stage hides it too: SelectStage.winPanl).
class WinPanelOnFinish : public Component {
 public:
  Ref<LetterController> controller;
  Ref<Object> panel;
  void lateUpdate() override {
    if (!controller || !panel) return;
    TracingEngine* tracing = controller->tracingEngine.get();
    // A different tracing engine means a different level or a fresh start, so the panel is hidden
    // and may show again. Losing the engine counts as a change too.
    if (tracing != seen_.get()) {
      seen_ = tracing;
      shown_ = false;
      panel->setActive(false);
    }
    // The finished state lasts for many frames, so shown_ lets the panel open once per engine.
    // Without it, a panel hidden by choosing a stage would come back on the next frame.
    if (tracing && !shown_ && tracing->state().currentStage == TracingEngine::Stage::three &&
        tracing->state().currentStatus == TracingEngine::Status::Finish) {
      shown_ = true;
      panel->setActive(true);
    }
  }

 private:
  Ref<TracingEngine> seen_;
  bool shown_ = false;
};

AudioClipPtr clip(Engine& engine, const std::string& resource) {
  return engine.resources().load<AudioClip>(resource);
}

Object& worldChild(Object& parent, std::string name, Vec3 at) {
  Object& o = parent.addChild(std::move(name));
  o.setLocalPosition(at);
  return o;
}

SpriteRenderer& addSprite(Object& o, std::shared_ptr<Sprite> sprite, int order,
                          Color color = Color::white()) {
  auto& r = o.add<SpriteRenderer>();
  r.sprite = std::move(sprite);
  r.sortingOrder = order;
  r.color = color;
  return r;
}

// The world point the camera shows at the screen fraction (fx, fy) at depth z.
Vec3 worldAtScreen(Engine& engine, float fx, float fy, float z) {
  // Half the visible height is distance times the tangent of half the angle. At z = 4 the distance
  // is 24 and the half height about 13.86; on a 16:9 screen the half width is about 24.6, so fx =
  // 0 gives x = -24.6 and fx = 0.5 gives 0.
  float distance = z - kCameraAt.z;
  float halfHeight = distance * std::tan(kFieldOfView / 2 * 3.14159265f / 180);
  // The height is raised to at least 1 so that a screen without a size yet does not divide by
  // zero.
  float aspect = float(engine.screenWidth()) / float(std::max(1, engine.screenHeight()));
  return {(2 * fx - 1) * halfHeight * aspect, (2 * fy - 1) * halfHeight, z};
}

// Scales a sprite object so its picture covers w x h world units.
void coverWith(Object& o, const Sprite& sprite, float w, float h) {
  // Width and height are scaled separately, so the picture is stretched rather than cropped. A
  // sprite of 7.2 x 5.2 units covering 34 x 24 gets a scale of about 4.72 x 4.62. The lower bound
  // of 0.001 keeps an empty sprite from dividing by zero.
  Vec2 size = sprite.worldSize();
  o.setLocalScale({w / std::max(size.x, 1e-3f), h / std::max(size.y, 1e-3f), 1});
}

Camera& buildCamera(Object& world) {
  return addMainCamera(worldChild(world, "ActivityCamera", kCameraAt), kFieldOfView, kSky);
}

// The renderer and the image belong to objects in the world; the three sprites are kept here so
// that wireStages can hand them to SelectStage, one background per stage.
struct Backdrop {
  SpriteRenderer* bg = nullptr;
  UiImage* boardColour = nullptr;
  std::shared_ptr<Sprite> bg1, bg2, bg3;
};

struct StageButtonLook {
  Color fill;
  MarkerShape shape;
  std::string_view tip;  // the tooltip, as typed
};

// In stage order, so index 0 is stage 1. The fill colours both the button's disc and its marker,
// and letterActivityArt reads the same table.
constexpr std::array<StageButtonLook, 3> kStageLooks{{
    {Color::rgb255(255, 170, 60), MarkerShape::Circle, "انقر وشاهد"},
    {Color::rgb255(80, 170, 250), MarkerShape::Square, "اسحب الصورة"},
    {Color::rgb255(110, 195, 90), MarkerShape::Triangle, "اكتب بإصبعك"},
}};
constexpr Color kNextBackFill = Color::rgb255(255, 200, 70);
constexpr Color kReplayFill = Color::rgb255(160, 120, 240);
constexpr Color kGoOnFill = Color::rgb255(255, 190, 40);

ArtRecipe boardArt() {
  return roundedRectArt(720, 520, 0.1f, Color::white());
}
ArtRecipe roundButtonArt(Color fill) {
  return ringedDiscArt(256, fill, Color::white(), 0.12f);
}
ArtRecipe stageGlowArt() {
  return glowArt(256, Color::rgb255(255, 240, 120));
}
ArtRecipe toolTipArt() {
  return roundedRectArt(460, 150, 0.35f, Color::white());
}
ArtRecipe popUpArt() {
  return roundedRectArt(550, 110, 0.3f, Color::white());
}

Backdrop buildBackdrop(Engine& engine, Object& world) {
  Backdrop b;
  b.bg1 = gradientSprite(Color::rgb255(150, 210, 255), Color::rgb255(235, 248, 255));  // open sky
  b.bg2 = gradientSprite(Color::rgb255(170, 230, 190), Color::rgb255(250, 250, 225));  // meadow
  b.bg3 = gradientSprite(Color::rgb255(150, 110, 80), Color::rgb255(225, 190, 150));   // the classroom's wood
  Object& bg = worldChild(world, "BG", {0, 0, 300});
  b.bg = &addSprite(bg, b.bg1, kBackdropOrder);
  // The corner is measured from the centre, so 2 would fit the view exactly and 2.2 leaves a tenth
  // to spare. At depth 300 on a 16:9 screen the corner is about (328, 185), which makes the
  // backdrop about 723 x 406 units.
  Vec3 corner = worldAtScreen(engine, 1, 1, 300);
  coverWith(bg, *b.bg1, corner.x * 2.2f, corner.y * 2.2f);

  Object& board = worldChild(world, "Board", {0, 0.8f, 10});
  auto boardSprite = artSprite(engine, boardArt());
  auto& boardRenderer = addSprite(board, boardSprite, kBoardOrder);
  coverWith(board, *boardSprite, 34, 24);
  b.boardColour = &board.add<UiImage>();  // no canvas above it: never drawn, only coloured
  b.boardColour->raycastTarget = false;
  auto& tint = board.add<BoardTint>();
  tint.source = b.boardColour;
  tint.board = &boardRenderer;
  return b;
}

TextMesh& addTextMesh(Object& o, float height, Color color) {
  auto& t = o.add<TextMesh>();
  // Turns a wanted height into the mesh's character size, whatever its font size: with a font size
  // of 60, a height of 12 gives 12 * 10 / 60 = 2.
  t.characterSize = height * 10 / float(t.fontSize);
  t.color = color;
  t.sortingOrder = 3;
  return t;
}

Button& roundButton(Object& parent, std::string name, Vec2 anchor, Vec2 at, float size, Color fill) {
  Button& button = artButton(parent, std::move(name), anchor, at, {size, size}, roundButtonArt(fill));
  button.colors.disabled = Color::rgb255(190, 190, 200, 200);
  return button;
}

void addIcon(Object& button, std::shared_ptr<Sprite> sprite, float fraction, std::string name = "Icon") {
  Object& icon = uiFill(button, std::move(name));
  RectTransform& r = *icon.rect();
  // The margin is split evenly between the two sides: a fraction of 0.55 gives anchors from 0.225
  // to 0.775. Because these are anchors, the icon follows the size of its button.
  float inset = (1 - fraction) / 2;
  r.anchorMin = {inset, inset};
  r.anchorMax = {1 - inset, 1 - inset};
  addImage(icon, std::move(sprite));
}

Button& buildStageButton(Engine& engine, Object& parent, int stage, const StageButtonLook& look) {
  // Stages run from top to bottom around the middle of the left edge: y is 250 for stage 1, 0 for
  // stage 2 and -250 for stage 3. buildFlightStarts repeats this formula and has to change with
  // it.
  float y = (2 - stage) * kStageButtonStep;
  Button& button = roundButton(parent, "Btn_" + std::to_string(stage), {0, 0.5f}, {kStageButtonX, y},
                               kStageButtonSize, look.fill);
  Object& o = button.object();
  Object& glow = uiBox(o, "Glow", {0.5f, 0.5f}, {}, {kStageButtonSize * 1.5f, kStageButtonSize * 1.5f});
  addImage(glow, artSprite(engine, stageGlowArt()));
  // First among the children, so the glow is drawn behind the marker and the padlock.
  glow.setSiblingIndex(0);
  glow.setActive(false);
  addIcon(o, markerSprite(look.shape, look.fill), 0.55f);
  addIcon(o, emojiSprite(engine, U"\U0001F512", 96), 0.5f, "Lock");
  auto& locked = o.add<LockedLook>();
  locked.button = &button;
  // Looked up by name, so both addIcon calls above must come first and keep the names "Icon" and
  // "Lock".
  locked.icon = o.find("Icon");
  locked.lock = o.find("Lock");
  // Stage 1 gets no animator. The others start with theirs switched off, so a button does not
  // animate merely because it was built.
  if (stage >= 2) o.add<StageButtonAnimator>().setEnabled(false);

  Object& tip = uiBox(o, "ToolTip", {1, 0.5f}, {260, 0}, {460, 150});
  addImage(tip, artSprite(engine, toolTipArt()), {1, 1, 1, 0});
  addArabicText(uiFill(tip, "Text"), look.tip, 44, Color::rgb255(80, 60, 150));
  tip.setActive(false);
  return button;
}

// Built empty and hidden; the controller receives the text as its SuccessMessage.
Text& buildPraise(Object& canvas) {
  Object& o = uiBox(canvas, "SuccessMasseg", {0.5f, 0.86f}, {}, {900, 170});
  Text& text = addArabicText(o, "", 120, Color::rgb255(255, 140, 30));
  o.setActive(false);
  return text;
}

}  // namespace

void registerLetterActivityTemplates(Engine& engine) {
  registerTracingTemplates(engine);
  registerLetterObjects(engine);
  registerWordPictures(engine);
}

namespace {

// What the builders make and the wiring connects.
struct ActivityParts {
  // Chooses between the number and the letter layout in the builders and the wiring, so it must be
  // set before buildWorld runs.
  bool numbers = false;
  // the world
  Object* world = nullptr;
  Camera* camera = nullptr;
  Backdrop backdrop;
  Object *holderParent = nullptr, *holder = nullptr, *wordObject = nullptr, *letterText = nullptr;
  TextMesh *word = nullptr, *glyphText = nullptr;
  Object *target1 = nullptr, *target2 = nullptr, *tiks = nullptr;
  WordAnimation* animation = nullptr;
  // Only one of these two is set, depending on numbers; the other stays null and is passed to the
  // controller that way. The animation pointer above refers to the same object through its base
  // class.
  Ref<LetterWordAnimation> letterAnimation;
  Ref<NumberWordAnimation> numberAnimation;
  Object *celebrations = nullptr, *confetti2 = nullptr, *confetti3 = nullptr;
  LetterController* controller = nullptr;
  // the screen
  Object* canvas = nullptr;
  Button *btn1 = nullptr, *btn2 = nullptr, *btn3 = nullptr;
  SelectStage* stages = nullptr;
  Object* star = nullptr;
  Button *next = nullptr, *replay = nullptr, *back = nullptr, *goOn = nullptr;
  Text* praise = nullptr;
  Object* winPanel = nullptr;
  SaveScreenShot* shot = nullptr;
  UiImage* blackImage = nullptr;
};

// The picture holder comes before the word animation, so its voice is armed first.
void buildPictureHolder(Engine& engine, ActivityParts& p) {
  const bool numbers = p.numbers;
  p.holderParent = &worldChild(*p.world, "AnimalParent", numbers ? kNumberHolderParent : kLetterHolderParent);
  p.holder = &worldChild(*p.holderParent, "AnimalImage", numbers ? kNumberHolder : kLetterHolder);
  auto& tapArea = p.holder->add<BoxCollider>();
  if (numbers) {
    p.holder->setLocalScale(Vec3::one() * kNumberHolderScale);
    // The collider's size is in the holder's own units, so the scale of 11 applies to it too: 19 x
    // 8 becomes 209 x 88 world units.
    tapArea.size = {19, 8, 0.5f};
    addSprite(*p.holder, emojiSprite(engine, U"\u2B50", 160, 16), 4,
              {1, 1, 1, 0});  // shown only if the picture fails
  } else {
    tapArea.size = {kLetterPictureSize, kLetterPictureSize, 0.5f};
  }
}

// The word, the glyph's text and the targets the word animation moves them to.
void buildWordStage(ActivityParts& p) {
  const bool numbers = p.numbers;
  Object& world = *p.world;
  p.wordObject = &worldChild(world, "TxtWord", numbers ? Vec3{} : kLetterWordAt);
  p.word = &addTextMesh(*p.wordObject, numbers ? 7 : 2.2f,
                        numbers ? Color{0.35f, 0.25f, 0.7f, 0} : Color::rgb255(70, 60, 150));
  // The number word starts at zero scale as well as fully transparent, so nothing of it shows
  // before the animation brings it in. The letter word starts opaque and at full size.
  if (numbers) p.wordObject->setLocalScale({0, 0, 0});
  p.letterText = &worldChild(world, "TxtLetter", {0, 0, kGlyphDepth});
  p.glyphText = &addTextMesh(*p.letterText, 12, {1, 1, 1, 0});
  p.target1 = &worldChild(world, "Target_1", kNumberTarget1);
  p.target2 = &worldChild(world, "Target_2", numbers ? kNumberTarget2 : kLetterTarget2);
  p.tiks = &worldChild(world, "Tiks", {});

  Object& ani = worldChild(world, "AniScriptObj", numbers ? Vec3{} : kTitleSpawn);
  if (numbers) {
    p.numberAnimation = &ani.add<NumberWordAnimation>();
    p.animation = p.numberAnimation.get();
  } else {
    p.letterAnimation = &ani.add<LetterWordAnimation>();
    p.animation = p.letterAnimation.get();
  }
}

void buildWorld(Scene& scene, Object& parent, ActivityParts& p) {
  Engine& engine = scene.engine();
  Object& world = scene.create("ActivityWorld");
  // The world is a scene root and does not follow its parent's active state, so the state is
  // copied once here; from then on ActivityView switches it.
  world.setActive(parent.activeInHierarchy());
  p.world = &world;
  p.camera = &buildCamera(world);
  p.backdrop = buildBackdrop(engine, world);
  buildPictureHolder(engine, p);
  buildWordStage(p);

  p.celebrations = &worldChild(world, "CelebratetionObj", {});
  // Themes count from 0 while the stage argument counts from 1. Only stages one and two get
  // celebrations of this kind.
  for (int theme = 0; theme < kStageOneThemes; ++theme) buildCelebration(*p.celebrations, 1, theme);
  for (int theme = 0; theme < kStageTwoThemes; ++theme) buildCelebration(*p.celebrations, 2, theme);
  p.confetti2 = &buildConfetti(scene, &world, "HappyParticle2", Color::white());
  p.confetti3 = &buildConfetti(scene, &world, "HappyParticle3", Color::rgb255(255, 230, 160));

  p.controller = &worldChild(world, "LetterManager", {}).add<LetterController>();
}

void buildStageButtons(Engine& engine, ActivityParts& p) {
  Object& stagesObject = uiFill(*p.canvas, "StagesBtns");
  const auto& looks = kStageLooks;
  p.btn1 = &buildStageButton(engine, stagesObject, 1, looks[0]);
  p.btn2 = &buildStageButton(engine, stagesObject, 2, looks[1]);
  p.btn3 = &buildStageButton(engine, stagesObject, 3, looks[2]);
  p.stages = &stagesObject.add<SelectStage>();

  // A child of the first stage's button, so its position is relative to that button and the star
  // begins there.
  p.star = &uiBox(p.btn1->object(), "SelectedStar", {0.85f, 0.85f}, {}, {90, 90});
  addImage(*p.star, emojiSprite(engine, U"\u2B50", 96));
}

void buildLevelButtons(Engine& engine, ActivityParts& p) {
  Object& canvas = *p.canvas;
  // Laid out from right to left: next at x = -260, replay in the middle and back at 260, all
  // measured from the bottom centre.
  p.next = &roundButton(canvas, "BtnNextLevel", {0.5f, 0}, {-kLevelButtonStep, kLevelButtonY},
                        kLevelButtonSize, kNextBackFill);
  addIcon(p.next->object(), emojiSprite(engine, U"\u2B05\uFE0F", 128),
          0.55f);  // right to left: next is leftwards
  p.replay = &roundButton(canvas, "BtnReplay", {0.5f, 0}, {0, kLevelButtonY}, kLevelButtonSize, kReplayFill);
  addIcon(p.replay->object(), emojiSprite(engine, U"\U0001F501", 128), 0.55f);
  p.back = &roundButton(canvas, "BtnBackLevel", {0.5f, 0}, {kLevelButtonStep, kLevelButtonY},
                        kLevelButtonSize, kNextBackFill);
  addIcon(p.back->object(), emojiSprite(engine, U"\u27A1\uFE0F", 128), 0.55f);
}

// The way on once stage three is finished.
void buildWinPanel(Engine& engine, ActivityParts& p) {
  p.winPanel = &uiBox(*p.canvas, "winPanl", {1, 0.5f}, {-160, 250}, {300, 300});
  p.goOn = &roundButton(*p.winPanel, "BtnGoOn", {0.5f, 0.5f}, {}, 260, kGoOnFill);
  addIcon(p.goOn->object(), emojiSprite(engine, U"\u2B05\uFE0F", 160), 0.55f);
  p.goOn->object().add<HintButton>().clip = clip(engine, "Sounds/Tracing/HintPulse");
  p.winPanel->setActive(false);
  // The watcher sits on the panel's parent, the canvas, because it switches the panel itself off
  // and has to keep running to switch it on again.
  auto& winWatch = p.winPanel->parent()->add<WinPanelOnFinish>();
  winWatch.controller = p.controller;
  winWatch.panel = p.winPanel;
}

// The picture of the finished glyph for the galleries, with its shutter flash and its message box.
void buildPictureCapture(Engine& engine, ActivityParts& p) {
  Object& canvas = *p.canvas;
  Object& flash = uiFill(canvas, "FlashBG");
  // The flash has no sprite and starts fully transparent on an inactive object, so it neither
  // shows nor tints the screen until SaveScreenShot uses it.
  UiImage& flashImage = addImage(flash, nullptr, {1, 1, 1, 0});
  flash.setActive(false);
  Object& popUp = uiBox(canvas, "PopUp", {0.5f, 0.5f}, {}, {1100, 220});
  addImage(popUp, artSprite(engine, popUpArt()), Color::rgb255(255, 255, 255, 235));
  Text& popUpText = addArabicText(uiFill(popUp, "Text"), "", 64, Color::rgb255(200, 60, 60));
  popUp.setActive(false);
  auto& shot = worldChild(*p.world, "SaveShot", {}).add<SaveScreenShot>();
  shot.Tiks = p.tiks;
  shot.ElemImage = p.holderParent;
  shot.Celeb = p.celebrations;
  shot.IsNumbers = p.numbers;
  shot.PopUp = &popUp;
  shot.PopUpMessage = &popUpText;
  shot.ScreenShotClip = clip(engine, "Sounds/UI/CameraShutter");
  shot.FlashBG = &flashImage;
  // The level buttons lie in the captured band: the picture shows only the child's letter. (The
  // way-on panel, which shows in the same frame, sits right of the band instead.)
  shot.alsoHidden = {&p.next->object(), &p.replay->object(), &p.back->object()};
  p.shot = &shot;
}

void buildScreen(Engine& engine, Object& parent, const LetterActivityOptions& options, ActivityParts& p) {
  Object& canvas = uiFill(parent, "ActivityCanvas");
  p.canvas = &canvas;
  // Needs the world and camera from buildWorld. With ActivityView on the canvas, showing or hiding
  // the canvas or an object above it brings the world along.
  auto& view = canvas.add<ActivityView>();
  view.world = p.world;
  view.own = p.camera;
  view.hide = options.hideWhileShown;
  // The order matters twice: buildPictureCapture reads the level buttons made by
  // buildLevelButtons, and children added later draw over earlier ones, so the flash and the
  // message box cover the controls.
  buildStageButtons(engine, p);
  buildLevelButtons(engine, p);
  p.praise = &buildPraise(canvas);
  buildWinPanel(engine, p);
  buildPictureCapture(engine, p);

  // The tooltip's dimming lies under the canvas's controls, so a stage's tooltip beside its button
  // stands out from the dimmed board.
  Object& black = uiFill(canvas, "BlackScreen");
  p.blackImage = &addImage(black, nullptr, {0, 0, 0, 0}, true);
  black.setSiblingIndex(0);
  black.setActive(false);
}

// The flight starts of the markers, in the world beside the stage buttons.
void buildFlightStarts(Engine& engine, Object& world) {
  for (int stage = 1; stage <= 3; ++stage) {
    // Turns the button's canvas position into a screen fraction: stage 1 lies at 0.5 + 250 / 1080,
    // about 0.73, stage 2 at 0.5 and stage 3 at about 0.27. On a 16:9 screen stage 1 then starts
    // near (-20.8, 6.4) in the world.
    float fy = 0.5f + (2 - stage) * kStageButtonStep / 1080;
    worldChild(world, "bezePlace" + std::to_string(stage),
               worldAtScreen(engine, kStageButtonX / 1920, fy, kGlyphDepth));
  }
}

// The level templates and their words.
void wireLevels(LetterController& controller, bool numbers) {
  // Level numbers start at 1, so index 0 is filled with a placeholder and LettersPrefabs[n] is the
  // template of level n. The two word lists below follow the same rule and must stay equally long.
  controller.LettersPrefabs.push_back("");
  if (numbers) {
    for (int n = 1; n <= kNumberLevels; ++n)
      controller.LettersPrefabs.push_back(letterObjectTemplate(GlyphKind::Number, n));
    // Numbers stop here: the word lists are filled for letters only.
    return;
  }
  controller.WordsSpineAnims.push_back("");
  controller.LETTERS_TEXTS = {"لا شيء"};
  for (int n = 1; n <= kLetterLevels; ++n) {
    controller.LettersPrefabs.push_back(letterObjectTemplate(GlyphKind::Letter, n));
    controller.WordsSpineAnims.push_back(titleName(n));
    controller.LETTERS_TEXTS.emplace_back(letterWord(n));
  }
}

void wireController(Engine& engine, ActivityParts& p) {
  LetterController& controller = *p.controller;
  wireLevels(controller, p.numbers);
  // The cast makes this assign only the TracingThemes base part, leaving the fields that
  // LetterController itself declares as they are.
  static_cast<TracingThemes&>(controller) = makeTracingThemes(engine);
  controller.TxtWord = p.word;
  controller.TxtLetter = p.glyphText;
  controller.BGImage = p.backdrop.bg;
  controller.BlackScreen = p.blackImage;
  controller.ToolTip_1 = p.btn1->object().find("ToolTip");
  controller.ToolTip_2 = p.btn2->object().find("ToolTip");
  controller.ToolTip_3 = p.btn3->object().find("ToolTip");
  controller.BtnNextLevel = p.next;
  controller.BtnBackLevel = p.back;
  // Both fields refer to the same SelectStage and have to be set together.
  controller.SSScript = controller.SelectStageScript = p.stages;
  controller.TSScript = p.letterAnimation;
  controller.TSNumScript = p.numberAnimation;
  controller.CelebrationObj = p.celebrations;
  controller.HappyParticle2 = p.confetti2;
  controller.HappyParticle3 = p.confetti3;
  controller.SuccessMessage = p.praise;
  controller.SaveShotScript = p.shot;
  controller.BGLoop = clip(engine, "Sounds/Music/TracingLoop");
  controller.AudWin = clip(engine, "Sounds/Tracing/Win");
  controller.GoodClips = {clip(engine, "Voices/Praise/Great"), clip(engine, "Voices/Praise/WellDone"),
                          clip(engine, "Voices/Praise/Excellent")};
  p.replay->onClick.add(controller, &LetterController::Return);
  // Goes on to the next level only while the next button could itself be pressed; otherwise it
  // does what the replay button does, so the way-on button still responds where next is closed.
  p.goOn->onClick.add(controller, [](LetterController& c) {
    if (c.BtnNextLevel && c.BtnNextLevel->interactable)
      c.NextLevel();
    else
      c.Return();
  });
}

void wireStages(Engine& engine, ActivityParts& p) {
  SelectStage& stages = *p.stages;
  stages.BtnStage1 = p.btn1;
  stages.BtnStage2 = p.btn2;
  stages.BtnStage3 = p.btn3;
  stages.SelectClip = clip(engine, "Sounds/Tracing/StageSelect");
  stages.LetterControllerScript = p.controller;
  stages.BGImage = p.backdrop.bg;
  stages.BG_1 = p.backdrop.bg1;
  stages.BG_2 = p.backdrop.bg2;
  stages.BG_3 = p.backdrop.bg3;
  // This is the undrawn image on the board, not a visible layer: a colour set on it reaches the
  // board through BoardTint.
  stages.BGImage2 = p.backdrop.boardColour;
  stages.SelectedStar = p.star;
  stages.Colors = tracingPalette();
  stages.winPanl = p.winPanel;
  // Passed in as a function, so SelectStage can report progress through Content without this
  // wiring holding anything but the engine it is given.
  stages.postlevel = [](Engine& e, int id, int progress) { return Content::postlevel(e, id, progress); };
}

void wireWordAnimation(ActivityParts& p) {
  WordAnimation& animation = *p.animation;
  animation.TxtWord = p.word;
  animation.TxtLetter = p.glyphText;
  animation.TxtWordTrans = p.wordObject;
  animation.TxtLetterTrans = p.letterText;
  animation.ImgTrans = p.holder;
  animation.ImgParentTrans = p.holderParent;
  animation.Target_1 = p.target1;
  animation.Target_2 = p.target2;
  animation.LetterConScript = p.controller;
  animation.Tiks = p.tiks;
  // Only the letter activity gets a voice on its picture holder.
  if (p.numbers) return;
  auto& voice = p.holder->add<PlayImgVoice>();
  // A function rather than a fixed string, so the path is read when it is asked for and follows
  // the controller's current level. With the controller gone the path is empty.
  voice.voicePath = [controllerRef = Ref<LetterController>(p.controller)] {
    return controllerRef ? controllerRef->VoicePath : std::string{};
  };
}

}  // namespace

// Uses the same recipe functions and colour constants as the builders, so the pictures painted
// ahead match the ones asked for at run time. A new shape or button colour has to be added here as
// well.
std::vector<ArtRecipe> letterActivityArt() {
  std::vector<ArtRecipe> recipes{boardArt(),
                                 stageGlowArt(),
                                 toolTipArt(),
                                 popUpArt(),
                                 roundButtonArt(kNextBackFill),
                                 roundButtonArt(kReplayFill),
                                 roundButtonArt(kGoOnFill)};
  for (const StageButtonLook& look : kStageLooks) recipes.push_back(roundButtonArt(look.fill));
  return recipes;
}

LetterActivity buildLetterActivity(Scene& scene, Object& parent, const LetterActivityOptions& options) {
  Engine& engine = scene.engine();
  // The controller is given templates by name only, so they are registered before anything is
  // built that may clone them.
  registerLetterActivityTemplates(engine);
  ActivityParts p;
  p.numbers = options.kind == ActivityKind::Numbers;
  buildWorld(scene, parent, p);
  buildScreen(engine, parent, options, p);
  buildFlightStarts(engine, *p.world);
  wireController(engine, p);
  wireStages(engine, p);
  wireWordAnimation(p);
  // The raw pointers in ActivityParts serve only during the build; what the caller keeps are Refs,
  // which can be tested once the scene's objects are gone.
  LetterActivity activity;
  activity.world = p.world;
  activity.canvas = p.canvas;
  activity.controller = p.controller;
  activity.stages = p.stages;
  return activity;
}

// Each callback captures its own Ref instead of the activity, so the hooks may outlive both the
// struct and the scene objects; called after that, they do nothing.
LetterActivityHooks hooksOf(const LetterActivity& activity) {
  LetterActivityHooks hooks;
  Ref<LetterController> controller = activity.controller;
  Ref<SelectStage> stages = activity.stages;
  hooks.ResetScene = [controller] {
    if (controller) controller->ResetScene();
  };
  hooks.OnWin = [controller] {
    if (controller) controller->OnWin();
  };
  hooks.getallId = [stages] {
    if (stages) stages->getallId();
  };
  hooks.attachMap = [controller](std::function<int()> levelCount, std::function<void()> refresh) {
    if (!controller) return;
    // Both callbacks are replaced together. If the controller is already gone they are dropped,
    // and the map is not told.
    controller->lvlSel.Num_OF_LETTERS = std::move(levelCount);
    controller->lvlSel.CheckAllLevels = std::move(refresh);
  };
  hooks.setLevelButtons = [stages](std::vector<Ref<Button>> buttons) {
    if (stages) stages->LevelButtons = std::move(buttons);
  };
  return hooks;
}

void registerStandaloneTracingScenes(Engine& engine) {
  for (auto [name, activity_kind] :
       {std::pair{kLetterSceneName, ActivityKind::Letters}, {kNumberSceneName, ActivityKind::Numbers}}) {
    ActivityKind kind = activity_kind;  // a plain variable: clang 14 cannot capture a structured binding
    // The builder runs later, when the scene is opened, so the kind is captured by value; a
    // reference to the loop's variable would be dead by then.
    engine.registerScene(std::string(name), [kind](Scene& scene) {
      buildSoundManager(scene);
      SettingsStore& settings = scene.engine().settings();
      // Stored before the activity is built, because the controller reads this key when it is
      // shown. A stored 0 or negative number becomes level 1 as well.
      if (settings.getInt(keys::kSelectedLevel) < 1) settings.setInt(keys::kSelectedLevel, 1);
      Object& root = makeCanvas(scene, "CanvasLS", 0);
      LetterActivityOptions options;
      options.kind = kind;
      buildLetterActivity(scene, root, options);
    });
  }
}

}  // namespace lawh
