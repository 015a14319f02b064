// Entering a tracing stage: the stage's markers, colliders and lines, and the reset before it.
#include "tracing/stage_entry.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/trail_renderer.h"
#include "engine/set_active.h"
#include "shell/sound_manager.h"
#include "tracing/object_queries.h"
#include "tracing/tracing_engine.h"

namespace lawh {

namespace {

using Stage = TracingState::Stage;
using Status = TracingState::Status;

// A null handle or a path that leads to no object is passed over, so letters without the child
// need no special case.
void setChildActive(const Ref<Object>& o, std::string_view path, bool on) {
  if (!o) return;
  if (Object* c = livePath(*o, path)) c->setActive(on);
}

}  // namespace

// --- entering a stage ---

void StageEntry::enter(Stage stage) {
  if (stage == Stage::one)
    stageOne();
  else if (stage == Stage::two)
    stageTwo();
  else
    stageThree();
}

void StageEntry::stageOne() {
  TracingState& s = tracing_.state();
  enterStage(Stage::one, 1);
  if (s.objToMove1) setChildActive(s.objToMove1, "Movable", true);
  // Read after enterStage, because the reset inside it draws this stage's theme; read earlier, it
  // would follow the theme of the last attempt.
  s.isRoll = themeEntry(tracing_.themes().Stage_1_RollingType, s.stageOneTheme) != RollingType::None;
  tracing_.markers().expectEntry();
  tracing_.markers().startNow(tracing_.assets.tickCircle);
}

void StageEntry::stageTwo() {
  TracingState& s = tracing_.state();
  enterStage(Stage::two, 2);
  // The reset has switched off the collider groups of every stroke, so the first stroke's group is
  // opened here; moveToNextStroke opens the later ones.
  if (StrokeRig* rig = tracing_.currentRig()) setActive(rig->cols, true);
  setChildActive(s.objToMove2, "Movable", false);
  if (Object* guide = tracing_.newSprite()) guide->setActive(true);
  s.isRoll = themeEntry(tracing_.themes().Stage_2_IsRollingTexture, s.stageTwoTheme);
  tracing_.markers().expectEntry();
  tracing_.markers().startNow(tracing_.assets.tickSquare);
  tracing_.drag().prepareDragPictures();
}

void StageEntry::stageThree() {
  TracingState& s = tracing_.state();
  enterStage(Stage::three, 3);
  if (Object* guide = tracing_.newSprite()) guide->setActive(true);
  if (StrokeRig* rig = tracing_.currentRig()) setActive(rig->s3cols, true);
  setChildActive(s.objToMove1, "Movable", false);
  tracing_.markers().expectEntry();
  tracing_.markers().startNow(tracing_.assets.tickTriangle);
  tracing_.chalk().prepareArrows();
}

// The order matters: the old celebration is hidden while currentStage and the theme numbers still
// describe the last stage, then the stage changes, then the reset draws new themes, and only then
// is the background chosen.
void StageEntry::enterStage(Stage stage, int stageNum) {
  TracingState& s = tracing_.state();
  if (LetterControllerLink* c = tracing_.controller()) {
    if (s.currentStage == Stage::two) c->HideCelebration(s.stageTwoTheme, 2);
    if (s.currentStage == Stage::one) c->HideCelebration(s.stageOneTheme, 1);
  }
  // Must come before the reset, which clears tipPlayed1.
  if (stage == Stage::one && s.tipPlayed1)
    if (Object* guide = tracing_.newSprite()) guide->setActive(true);
  if (stage != Stage::one) s.disabledTicks.clear();
  // Stages one and two set isRoll from their theme after this call; stage three has no such
  // setting and must not inherit theirs.
  if (stage == Stage::three) s.isRoll = false;
  s.currentStage = stage;
  reset(stageNum);
  if (LetterControllerLink* c = tracing_.controller()) {
    int background = stage == Stage::one ? s.stageOneTheme : stage == Stage::two ? s.stageTwoTheme : 1;
    c->ChangeBG(background);
  }
}

// --- the reset of a stage ---

void StageEntry::reset(int stageNum) {
  TracingState& s = tracing_.state();
  // Raised first, so a callback that remembered the earlier count no longer matches it.
  ++entries_;
  tracing_.cancelAllInvokes();
  tracing_.stopAllRoutines();
  // Drawn before the strokes are reset, because resetStroke takes its textures, effects and
  // figures from the theme numbers.
  drawThemes(stageNum);
  SoundManager::Instance(tracing_.engine()).StopAudSrc(SoundChannel::Effects);
  tracing_.drag().stopBounce();
  tracing_.finishing().clearSecondMask();
  s.indexOfCurrentPos = 0;
  tracing_.chalk().stopArrows();
  s.idleTimer = 0;

  for (StrokeRig& rig : s.rigs) tracing_.strokeSetup().resetStroke(rig, stageNum);
  for (auto& dot : s.dotLines)
    if (dot) tracing_.strokeSetup().resetDot(*dot);

  s.startRolling = false;
  // Brings the stroke index back to the start; resetRunState does the same for the answer index,
  // and the two must restart together.
  tracing_.setCurrentStroke(0);
  tracing_.showTicks();
  resetRunState();
  tracing_.sides().checkForCheckPoint();
}

// Only the theme of the entered stage is drawn, and stage three draws none. Without a controller
// the previous numbers stay in use.
void StageEntry::drawThemes(int stageNum) {
  TracingState& s = tracing_.state();
  LetterControllerLink* c = tracing_.controller();
  if (!c) return;
  if (stageNum == 2) s.stageTwoTheme = c->GetRandomNum_S2();
  if (stageNum == 1) s.stageOneTheme = c->GetRandomNum_S1();
}

// Setting the status to Idle also ends a Finish left by the last stage.
void StageEntry::resetRunState() {
  TracingState& s = tracing_.state();
  s.currentStatus = Status::Idle;
  s.travelling = false;
  s.drawingDone = false;
  s.tickOrderIndex = 0;
  if (s.objToMove1)
    if (auto* trail = s.objToMove1->get<TrailRenderer>()) trail->time = 0;
  s.tipPlayed1 = s.tipPlayed2 = s.tipPlayed3 = false;
}

}  // namespace lawh
