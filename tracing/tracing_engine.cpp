// The tracing engine's creation, what its stages share, and the frame loop.
#include "tracing/tracing_engine.h"

#include "engine/camera.h"
#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/scene.h"
#include "engine/set_active.h"
#include "engine/settings_store.h"
#include "shell/settings_keys.h"
#include "tracing/object_queries.h"

namespace lawh {

namespace {

// World units; used for the rays of both releases and held touches.
constexpr float kTapRayLength = 200;

}  // namespace

// --- creation ---

void TracingEngine::start() {
  Engine& e = engine();
  controller_ = LinkRef(LetterControllerLink::find(e));
  stages_ = LinkRef(StageSelectionLink::find(e));
  tickPlaces_ = object().find("Parts/TiksPlaces");
  dots_ = object().find("Dots");
  // A test letter stops here: its strokes, dots and ticks are not set up, and update() runs only
  // the authoring line for it.
  testLetter_ = controller_ && controller_->TEST_LETTER;
  if (testLetter_) return;

  ticks_ = e.find(kTiksObject);
  setup_.setUpStrokes(e.settings().getInt(keys::kSelectedLevel));
  setup_.setUpDots();
  if (!state_.rigs.empty()) {
    state_.objToMove1 = state_.rigs.front().objToMove1;
    state_.objToMove2 = state_.rigs.front().objToMove2;
  }
  // Also needed without rigs, where it sets the current lines to null.
  setCurrentStroke(0);
}

// --- entering a stage ---

void TracingEngine::startStageOne() {
  entry_.enter(Stage::one);
}
void TracingEngine::startStageTwo() {
  entry_.enter(Stage::two);
}
void TracingEngine::startStageThree() {
  entry_.enter(Stage::three);
}

// Nothing is cleared here, so calling it twice with {1, -1} leaves {1, -1, 1, -1}.
void TracingEngine::setAnswerArr(const std::vector<int>& arr) {
  state_.tickOrder.insert(state_.tickOrder.end(), arr.begin(), arr.end());
}

void TracingEngine::zoomLetter() {
  completion_.zoomLetter();
}

// --- what the stages share ---

void TracingEngine::setCurrentStroke(int index) {
  state_.currentStrokeIndex = index;
  StrokeRig* rig = currentRig();
  state_.currentLine = rig ? rig->line : nullptr;
  state_.revealLine = rig ? rig->reveal : nullptr;
  state_.chalkLine = rig ? rig->chalk : nullptr;
}

// Null when the index is out of range. The pointer leads into the rigs vector, so it must not be
// kept across a change to that list.
StrokeRig* TracingEngine::currentRig() {
  const int i = state_.currentStrokeIndex;
  if (i < 0 || i >= int(state_.rigs.size())) return nullptr;
  return &state_.rigs[std::size_t(i)];
}

Object* TracingEngine::newSprite() const {
  return liveChild(object(), "New Sprite");
}

const TracingThemes& TracingEngine::themes() const {
  // Stands in while there is no controller. Being static, it outlives the call, so the returned
  // reference stays valid.
  static const TracingThemes none;
  LetterControllerLink* c = controller_.get();
  return c ? static_cast<const TracingThemes&>(*c) : none;
}

Object* TracingEngine::stageButton(int stage) const {
  return engine().find("Btn_" + std::to_string(stage));
}

// Either name is enough: the letter object's or the active scene's.
bool TracingEngine::isNumberScene() const {
  return nameContains(object(), "Num") || engine().activeSceneName().find("Num") != std::string::npos;
}

void TracingEngine::showTicks() {
  setActive(ticks_, true);
}
void TracingEngine::hideTicks() {
  setActive(ticks_, false);
}

void TracingEngine::stage3StartDraw() {
  chalk_.hideLines();
}

void TracingEngine::stage3StopDraw() {
  if (state_.currentStage == Stage::three) showTicks();
}

// Only ever raises startRolling; with isRoll off the call changes nothing.
void TracingEngine::makeRoll() {
  if (state_.isRoll) state_.startRolling = true;
}

// No main camera gives the same empty result as a ray that hits nothing, so callers need one
// check.
std::optional<RaycastHit> TracingEngine::castTouchRay(float maxDistance, unsigned layerMask) const {
  Camera* cam = Camera::main(engine());
  if (!cam) return std::nullopt;
  Ray ray = cam->screenPointToRay(engine().input().pointerPosition());
  return engine().physics().raycast(ray, maxDistance, layerMask);
}

// --- every frame ---

void TracingEngine::update() {
  // The steps below rely on what start() sets up for ordinary letters only.
  if (testLetter_) {
    authoring_.update();
    return;
  }
  tintBackground();
  handleRelease();
  handleHeldTouch();
  markers_.spinTicks();
  if (state_.tweenTextureBack && state_.currentStage == Stage::two) drag_.retractionStep();
  finishing_.rollTextures();
  chalk_.moveArrows();
  drag_.followBounce();
  idle_.runIdleTimer();
}

// Runs each frame, so a change of stage or theme shows at once. Stage three keeps the last colour,
// and so does an index outside the colour list.
void TracingEngine::tintBackground() {
  StageSelectionLink* s = stages_.get();
  if (!s || !s->BGImage2 || state_.currentStage == Stage::three) return;
  int colorIndex = state_.currentStage == Stage::one ? themeEntry(s->StageOneColor, state_.stageOneTheme)
                                                     : themeEntry(s->StageTwoColor, state_.stageTwoTheme);
  if (colorIndex >= 0 && colorIndex < int(s->Colors.size()))
    s->BGImage2->color = s->Colors[std::size_t(colorIndex)];
}

void TracingEngine::handleRelease() {
  if (!engine().input().pointerUp()) return;
  sides_.hideAfterCollider();
  // Ends the drag or chalk line before the tap is considered. The status is read only afterwards,
  // so a status set by release() already decides whether this release also counts as a tap.
  if (state_.isDrawing && state_.currentStage == Stage::two) drag_.release();
  if (state_.isDrawing && state_.currentStage == Stage::three) chalk_.release();
  auto hit = castTouchRay(kTapRayLength, Physics::kAllLayers);
  if (hit && state_.currentStatus != Status::MovingObj) markers_.handleClick(*hit);
}

// Stage one has nothing to draw, so a held finger does nothing there. In the other stages the
// marker under the finger is handled before the drawing.
void TracingEngine::handleHeldTouch() {
  if (engine().input().pointerHeld() && state_.currentStatus == Status::Idle) {
    auto hit = castTouchRay(kTapRayLength, Physics::kAllLayers);
    if (state_.currentStage == Stage::one) return;
    if (hit) markers_.hoverIndication(*hit);
    if (state_.currentStage == Stage::three)
      chalk_.handleDraw();
    else
      drag_.handleDraw();
  } else if (!state_.drawingDone) {
    // Reached in every frame without a held finger, or with a status other than Idle, until
    // drawing is done. It is called in any stage and many times over, so it has to tolerate
    // repeated calls.
    chalk_.abandonStageThree();
  }
}

}  // namespace lawh
