// The tracing engine's creation, stage entries, reset and frame loop.
#include "tracing/worm_rendering.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/controls/image.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"
#include "tracing/object_queries.h"
#include "tracing/path_authoring.h"
#include "tracing/stroke_path.h"

namespace lawh {

namespace {

// A ray of 200 units is used both for taps on release and for the hover test of a held touch.
constexpr float kTapRayLength = 200;
constexpr float kIdlePulseSeconds = 10;
// The cap sits above the pulse threshold so the timer can pass 10 and then stop growing. While no
// pulse is allowed, as in stage three, it rests just past 11 instead of counting on.
constexpr float kIdleTimerCap = 11;

// Each call returns a separate material, so changing the texture, offset or colour of one stroke
// does not show on another that uses the same shader.
std::shared_ptr<Material> newMaterial(const std::string& shader) {
  auto m = std::make_shared<Material>();
  m->shader = shader;
  return m;
}

// Creates the material on first use, so callers can write to the result without a null check. The
// renderer owns it through its shared pointer, and the reference goes stale once another material
// is assigned to the renderer.
Material& materialOf(LineRenderer& line) {
  if (!line.material) line.material = std::make_shared<Material>();
  return *line.material;
}

Material& materialOf(TrailRenderer& trail) {
  if (!trail.material) trail.material = std::make_shared<Material>();
  return *trail.material;
}

void setActive(const Ref<Object>& o, bool on) {
  if (o) o->setActive(on);
}

// A missing object and a missing child are both passed over silently, so stage code can name
// optional children without checking for them first.
void setChildActive(const Ref<Object>& o, std::string_view path, bool on) {
  if (!o) return;
  if (Object* c = livePath(*o, path)) c->setActive(on);
}

}  // namespace

// --- creation ---

void WormRendering::start() {
  Engine& e = engine();
  controller_ = LinkRef(LetterControllerLink::find(e));
  stages_ = LinkRef(StageSelectionLink::find(e));
  tiksPlaces_ = object().find("Parts/TiksPlaces");
  dots_ = object().find("Dots");
  testLetter_ = controller_ && controller_->TEST_LETTER;
  // A test letter stops here with no strokes, dots or markers set up. update() tests the same flag
  // and runs only the authoring line for it.
  if (testLetter_) return;

  tiks_ = e.find(kTiksObject);
  int level = e.settings().getInt(keys::kSelectedLevel);
  if (Object* parts = object().find("Parts")) {
    // The index advances only for children that pass both tests, so a "Part" child without a line
    // uses up no number and stroke indexes stay contiguous.
    int index = 0;
    for (Object* part : liveChildren(*parts))
      if (nameContains(*part, "Part") && part->get<LineRenderer>()) setUpStroke(*part, index++, level);
  }
  setUpDots();
  // These two references come from the first stroke. setCurrentStroke() does not move them, so
  // selecting another stroke leaves them where they are.
  if (!rigs_.empty()) {
    ObjToMove_1 = rigs_.front().objToMove1;
    ObjToMove_2 = rigs_.front().objToMove2;
  }
  setCurrentStroke(0);
}

// Looks up the stroke's children once and stores them in a rig, leaving null references for absent
// ones. LineRenderersList and rigs_ each gain one entry per call, so one index addresses the same
// stroke in both.
void WormRendering::setUpStroke(Object& part, int index, int selectedLevel) {
  auto& line = *part.get<LineRenderer>();
  LineRenderersList.emplace_back(&line);
  line.numCornerVertices = 0;
  line.numCapVertices = 0;
  line.useWorldSpace = false;
  line.widthMultiplier = MainLineWidth;

  StrokeRig rig;
  rig.part = &part;
  rig.line = &line;
  rig.objToMove1 = part.find("ObjToMove1");
  rig.objToMove2 = part.find("ObjToMove2");
  rig.secondMask = part.find("SecondMask");
  rig.dragImg = part.find("DragImg");
  rig.cols = part.find("cols");
  rig.s3cols = part.find("S3cols");
  rig.checkPoint = part.find("CheckPoint");
  rig.reveal = componentAt<LineRenderer>(part, "MovingLineRenderer");
  rig.chalk = componentAt<LineRenderer>(part, "MovingLineRenderer2");
  rig.trail1 = rig.objToMove1 ? rig.objToMove1->get<TrailRenderer>() : nullptr;
  rig.maskTrail = rig.secondMask ? rig.secondMask->get<TrailRenderer>() : nullptr;

  // The trails and the reveal line are 1.31 + 0.04 = 1.35 wide, which overlaps the stroke by 0.02
  // on each side and keeps its edge from showing beside them.
  if (rig.trail1) rig.trail1->widthMultiplier = MainLineWidth + 0.04f;
  if (rig.maskTrail) rig.maskTrail->widthMultiplier = MainLineWidth + 0.04f;
  if (rig.reveal) rig.reveal->widthMultiplier = MainLineWidth + 0.04f;
  for (auto path : {"ObjToMove1/Movable", "ObjToMove2/Movable"})
    if (auto* s = componentAt<SpriteRenderer>(part, path)) s->sortingOrder = 1;
  if (auto* ps = componentAt<ParticleSystem>(part, "ObjToMove2/testParticle")) ps->sortingOrder = 1;
  // Letters stay invisible until the word animation fades them in; numbers show at once.
  if (!IsNumberScene()) materialOf(line).color = Color(1, 1, 1, 0);
  MakeLineRendSmooth(line, index, selectedLevel);
  rigs_.push_back(rig);
}

void WormRendering::setUpDots() {
  if (!dots_) return;
  for (Object* dot : liveChildren(*dots_))
    if (auto* line = dot->get<LineRenderer>()) {
      line->widthMultiplier = 1.26f;
      DotLineRen.emplace_back(line);
    }
  for (auto& ref : DotLineRen) {
    LineRenderer& line = *ref;
    Material& m = materialOf(line);
    m.textureScale = {1, 1};
    m.mainTexture = DotDefaultTex;
    line.textureMode = LineTextureMode::Stretch;
    line.numCapVertices = 0;
    // The two points lie 1.3 apart and the width multiplier below is also 1.3, so with a width
    // curve of 1 the line is a square. Stretch mode then lays the texture over it once.
    line.setPositions({{0, -0.65f, 0}, {0, 0.65f, 0}});
    line.widthMultiplier = 1.3f;
  }
}

// --- entering a stage ---

void WormRendering::StartStage_1_Simulation() {
  // Entering comes first because its reset draws a new theme index and rewinds LetterTiksOrderInc
  // to 0. The rolling type and the expected marker below are read from those values.
  enterStage(Stage::one, 1);
  // Stage three switches this child off, so it has to be switched on again when stage one is
  // played after it.
  if (ObjToMove_1) setChildActive(ObjToMove_1, "Movable", true);
  IsRoll = themeEntry(themes().Stage_1_RollingType, RandomTexture_1_Index) != RollingType::None;
  expectEntry();
  StartNow(TikBtnPrefabCirc);
}

void WormRendering::StartStage_2_Simulation() {
  enterStage(Stage::two, 2);
  if (StrokeRig* rig = currentRig()) setActive(rig->cols, true);
  setChildActive(ObjToMove_2, "Movable", false);
  if (Object* guide = newSprite()) guide->setActive(true);
  // Read after enterStage(), which has just drawn the stage two theme index. The drag sprite
  // further down depends on the same index.
  IsRoll = themeEntry(themes().Stage_2_IsRollingTexture, RandomTexture_2_Index);
  expectEntry();
  StartNow(TikBtnPrefabSquare);
  auto dragSprite = themeEntry(themes().Stage_2_DragSprites, RandomTexture_2_Index);
  for (StrokeRig& rig : rigs_) {
    if (rig.dragImg) {
      if (Object* img = livePath(*rig.dragImg, "Img")) {
        img->setLocalPosition({0, -0.12f, -0.02f});
        if (auto* s = img->get<SpriteRenderer>()) s->sprite = dragSprite;
      }
      rig.dragImg->setLocalScale({0.75f, 0.75f, 0.75f});
    }
    // Stage three disables the reveal lines, so a return to stage two has to enable them again.
    if (rig.reveal) rig.reveal->setEnabled(true);
  }
}

void WormRendering::StartStage_3_Simulation() {
  enterStage(Stage::three, 3);
  if (Object* guide = newSprite()) guide->setActive(true);
  if (StrokeRig* rig = currentRig()) setActive(rig->s3cols, true);
  setChildActive(ObjToMove_1, "Movable", false);
  expectEntry();
  StartNow(TikBtnPrefabTria);
  for (StrokeRig& rig : rigs_)
    if (rig.reveal) {
      // The reset has just given this line the stage two theme's material. It is replaced here
      // because stage three uses the same line to show arrows, and it stays disabled until
      // something turns it on.
      rig.reveal->material = newMaterial(TopMaterialType);
      rig.reveal->material->mainTexture = ArrowsTexture;
      rig.reveal->setEnabled(false);
    }
  setCurrentStroke(IndexOfCurrentLineRend);
  // The reset collapsed the reveal line onto the stroke's first point. Copying all the stroke's
  // points spreads it over the full path again, so the arrows can follow it.
  if (MovingLineRenderer && CurrentLineRenderer)
    MovingLineRenderer->setPositions(CurrentLineRenderer->positions());
  // Holds the zero-based index of the last point: a stroke of 40 points gives 39.
  if (CurrentLineRenderer) Stage3PossbleLength = CurrentLineRenderer->positionCount() - 1;
}

// Shared entry for the three stages. Whatever depends on the stage being left must run before
// CurrentStage is assigned and Reset() is called, and whatever depends on the new theme must run
// after.
void WormRendering::enterStage(Stage stage, int stageNum) {
  if (controller_) {
    // The celebration to hide belongs to the stage being left, so this needs the old CurrentStage
    // and the old theme index. Reset() may replace that index.
    if (CurrentStage == Stage::two) controller_->HideCelebration(RandomTexture_2_Index, 2);
    if (CurrentStage == Stage::one) controller_->HideCelebration(RandomTexture_1_Index, 1);
  }
  // Must be tested before Reset(), which clears the tip flags.
  if (stage == Stage::one && IsTipSoundPlayed_1)
    if (Object* guide = newSprite()) guide->setActive(true);
  if (stage != Stage::one) DisabledDotsList.clear();
  // Stages one and two set IsRoll from their theme after this call. Stage three sets nothing
  // itself, so a value left by an earlier stage is dropped here.
  if (stage == Stage::three) IsRoll = false;
  CurrentStage = stage;
  Reset(stageNum);
  if (controller_) {
    // Chosen after Reset() so the background matches the freshly drawn theme. Stage three uses the
    // fixed index 1.
    int background = stage == Stage::one   ? RandomTexture_1_Index
                     : stage == Stage::two ? RandomTexture_2_Index
                                           : 1;
    controller_->ChangeBG(background);
  }
}

void WormRendering::expectEntry() {
  // Guarded: an empty answer list (or one already done) expects nothing that can match a marker.
  IndexOfTrueDot1 =
      LetterTiksOrderInc < int(LetterTiksOrder.size()) ? LetterTiksOrder[std::size_t(LetterTiksOrderInc)] : 0;
  // A stroke's end tick is numbered one above its start tick, so an entry of 3 expects 3 and then
  // 4. For a dot, the entry -1 gives 0 here.
  IndexOfTrueDot2 = IndexOfTrueDot1 + 1;
}

void WormRendering::SetAnswerArr(const std::vector<int>& arr) {
  // Appends without clearing, so a second call puts its list after the first one rather than
  // replacing it.
  LetterTiksOrder.insert(LetterTiksOrder.end(), arr.begin(), arr.end());
}

// --- the reset of a stage ---

void WormRendering::Reset(int stageNum) {
  ++stageEntries_;
  // Pending calls and routines are stopped before any state is rewritten, so none of them can go
  // on moving objects or indexes that belong to the new attempt.
  cancelAllInvokes();
  stopAllRoutines();
  if (controller_) {
    // The theme must be drawn before the strokes are reset, because resetStroke() reads both
    // indexes. Only the index of the stage being entered changes; stage three draws none and keeps
    // the two earlier values.
    if (stageNum == 2) RandomTexture_2_Index = controller_->GetRandomNum_S2();
    if (stageNum == 1) RandomTexture_1_Index = controller_->GetRandomNum_S1();
  }
  SoundManager::Instance(engine()).StopAudSrc(2);
  StopBounce();
  IsSecondMask = false;
  IndexOfCurrentPos = 0;
  StartMovingArrows = false;
  TimerForTutorial = 0;

  for (StrokeRig& rig : rigs_) resetStroke(rig, stageNum);
  for (auto& dot : DotLineRen)
    if (dot) resetDot(*dot);

  StartRolling = false;
  setCurrentStroke(0);
  ShowTiks();
  CurrentStatus = Status::Idle;
  StartMoveObj = false;
  DoneDrawStage23 = false;
  LetterTiksOrderInc = 0;
  if (ObjToMove_1)
    if (auto* trail = ObjToMove_1->get<TrailRenderer>()) trail->time = 0;
  IsTipSoundPlayed_1 = IsTipSoundPlayed_2 = IsTipSoundPlayed_3 = false;
  CheckForCheckPoint();
}

// Brings one stroke back to its untouched state for the given stage. Fresh materials come first
// since they discard old offsets and textures; the later texture and tiling steps write to those
// new materials and would be lost if they ran earlier.
void WormRendering::resetStroke(StrokeRig& rig, int stageNum) {
  const TracingThemes& t = themes();
  const int t1 = RandomTexture_1_Index, t2 = RandomTexture_2_Index;
  // 1. materials
  if (rig.trail1) rig.trail1->material = newMaterial(themeEntry(t.MaterialType_S1, t1));
  if (rig.reveal) rig.reveal->material = newMaterial(themeEntry(t.MaterialType_S2, t2));
  if (rig.chalk) {
    rig.chalk->material = newMaterial(TopMaterialType);
    rig.chalk->widthMultiplier = 1.5f;
    rig.chalk->numCornerVertices = 0;
    rig.chalk->numCapVertices = 90;
  }
  if (rig.line) rig.line->material = newMaterial(stageNum == 3 ? TopMaterialType : BaseMaterialType);
  if (rig.trail1) materialOf(*rig.trail1).textureScale = {TilingScale, 1};
  if (rig.maskTrail) materialOf(*rig.maskTrail).textureScale = {TilingScale, 1};
  if (rig.reveal) materialOf(*rig.reveal).textureScale = {TilingScale, 1};
  // 2. the head of stage one
  if (rig.objToMove1)
    if (auto* head = componentAt<SpriteRenderer>(*rig.objToMove1, "Movable"))
      head->sprite = themeEntry(t.Stage1MovableSprite_Head, t1);
  // 3. the travelling effect
  Templates& templates = engine().templates();
  // Clones a theme's effect under one travelling object; an empty name means there is none. The
  // fixed name matters, because the next reset removes old clones by looking for "test". Removal
  // therefore has to run before cloning, or it would delete the new effect.
  auto cloneEffect = [&](const Ref<Object>& under, const std::string& name) {
    if (!under || name.empty()) return;
    if (Object* fx = templates.instantiate(name, under->scene(), under.get())) {
      fx->setName("testParticle");
      fx->setLocalPosition({});
    }
  };
  Object* movable2 = rig.objToMove2 ? livePath(*rig.objToMove2, "Movable") : nullptr;
  if (stageNum == 2) {
    if (movable2)
      if (auto* s = movable2->get<SpriteRenderer>()) s->sprite = nullptr;
    if (rig.objToMove2) removeChildrenContaining(*rig.objToMove2, "test");
    cloneEffect(rig.objToMove2, themeEntry(t.Stage_2_MovableObjParticle, t2));
  } else if (stageNum == 1) {
    // Both objects are cleared because the previous theme may have put its effect on the other
    // one. The new effect goes on the second object for MoveObjAfter and on the first otherwise.
    if (rig.objToMove1) removeChildrenContaining(*rig.objToMove1, "test");
    if (rig.objToMove2) removeChildrenContaining(*rig.objToMove2, "test");
    bool after = themeEntry(t.AnimationType_S1, t1) == AnimationType::MoveObjAfter;
    cloneEffect(after ? rig.objToMove2 : rig.objToMove1, themeEntry(t.Stage_1_MovableObjParticle, t1));
  }
  // 4. the figure under "ObjToMove2/Movable"
  if (movable2) {
    removeChildrenContaining(*movable2, "SpineObj");
    if (auto* s = movable2->get<SpriteRenderer>()) s->sprite = nullptr;
    // Only stage one uses its own list. Stage three takes the figure from the stage two theme,
    // under the index left from before.
    std::string figure =
        stageNum == 1 ? themeEntry(t.Stage_1_SpinePrefabs, t1) : themeEntry(t.Stage_2_SpinePrefabs, t2);
    if (!figure.empty())
      if (Object* f = templates.instantiate(figure, movable2->scene(), movable2)) {
        f->setName("SpineObj");
        f->setLocalPosition({});
        f->setLocalEulerAngles({0, 0, 90});
        // A figure with a sprite renderer among its children keeps scale 1; one without is shrunk
        // to 0.2.
        float scale = f->getInChildren<SpriteRenderer>(true) ? 1.0f : 0.2f;
        f->setLocalScale({scale, scale, scale});
      }
  }
  // 5. reveal and chalk lines
  if (rig.reveal) {
    materialOf(*rig.reveal).mainTexture = themeEntry(t.Stage2Textures, t2);
    // The reveal line gets as many points as the stroke, all placed on the first one. For 40
    // points that is 40 copies of point 0: the line has no length yet, but its point count already
    // matches the stroke. An empty stroke gives an empty line.
    int count = rig.line ? rig.line->positionCount() : 0;
    Vec3 first = count > 0 ? rig.line->getPosition(0) : Vec3{};
    rig.reveal->setPositions(std::vector<Vec3>(std::size_t(count), first));
  }
  if (rig.chalk) {
    materialOf(*rig.chalk).mainTexture = ChalkTexture;
    rig.chalk->setPositionCount(0);
  }
  // 6. colliders off, stroke shown, trails cleared, travelling objects off
  setActive(rig.cols, false);
  setActive(rig.s3cols, false);
  if (rig.line) rig.line->setEnabled(true);
  for (auto* trail : {rig.trail1.get(), rig.maskTrail.get()})
    if (trail) {
      trail->clear();
      trail->time = 0;
    }
  setActive(rig.objToMove1, false);
  setActive(rig.objToMove2, false);
  // 7. trail textures
  if (rig.trail1) materialOf(*rig.trail1).mainTexture = themeEntry(t.Stage1Textures, t1);
  if (rig.maskTrail)
    materialOf(*rig.maskTrail).mainTexture =
        stageNum == 1 ? themeEntry(t.Stage1SecondTex, t1) : themeEntry(t.Stage2SecondTex, t2);
  // 8. the drag picture
  setActive(rig.dragImg, false);
  // 10. effects and multi-object holders of the last stage
  if (rig.part) {
    removeChildrenContaining(*rig.part, "CFX");
    removeChildrenContaining(*rig.part, "Mul");
  }
  // 11. a new attempt begins on the before side
  if (Object* group = activeColliderGroup(rig)) {
    // The lower z is the front side, so "Before" colliders at -0.2 are hit ahead of "After"
    // colliders at 0.5 where they overlap. Only z changes; x and y are kept.
    for (Object* c : liveChildren(*group)) {
      Vec3 p = c->localPosition();
      if (nameContains(*c, "After")) c->setLocalPosition({p.x, p.y, 0.5f});
      if (nameContains(*c, "Before")) c->setLocalPosition({p.x, p.y, -0.2f});
    }
  }
}

void WormRendering::resetDot(LineRenderer& dot) {
  Material& m = materialOf(dot);
  m.mainTexture = nullptr;
  removeChildrenContaining(dot.object(), "CFX");
  m.mainTexture = DotDefaultTex;
  dot.widthMultiplier = 1.3f;
  if (Object* mask = liveChild(dot.object(), "Mask")) mask->setActive(false);
}

// The three line references always follow the index together. An index outside the strokes, such
// as one past the last, sets all three to null, so users of them have to check.
void WormRendering::setCurrentStroke(int index) {
  IndexOfCurrentLineRend = index;
  StrokeRig* rig = currentRig();
  CurrentLineRenderer = rig ? rig->line : nullptr;
  MovingLineRenderer = rig ? rig->reveal : nullptr;
  MovingLineRenderer2 = rig ? rig->chalk : nullptr;
}

WormRendering::StrokeRig* WormRendering::currentRig() {
  if (IndexOfCurrentLineRend < 0 || IndexOfCurrentLineRend >= int(rigs_.size())) return nullptr;
  // Points into the vector itself, so adding a stroke would invalidate it. Fetch it again rather
  // than keeping it.
  return &rigs_[std::size_t(IndexOfCurrentLineRend)];
}

Object* WormRendering::newSprite() const {
  return liveChild(object(), "New Sprite");
}

const TracingThemes& WormRendering::themes() const {
  // Stands in when there is no controller, so callers can look up theme entries without testing
  // for one.
  static const TracingThemes none;
  LetterControllerLink* c = controller_.get();
  return c ? static_cast<const TracingThemes&>(*c) : none;
}

Object* WormRendering::stageButton(int stage) const {
  return engine().find("Btn_" + std::to_string(stage));
}

bool WormRendering::IsNumberScene() const {
  // Either name is enough: a letter object or an active scene with "Num" anywhere in its name
  // counts as a number.
  return nameContains(object(), "Num") || engine().activeSceneName().find("Num") != std::string::npos;
}

void WormRendering::ShowTiks() {
  setActive(tiks_, true);
}
void WormRendering::HideTiks() {
  setActive(tiks_, false);
}

void WormRendering::Stage3StartDraw() {
  HideLines();
}

void WormRendering::Stage3StopDraw() {
  if (CurrentStage == Stage::three) ShowTiks();
}

void WormRendering::MakeRoll() {
  if (IsRoll) StartRolling = true;
}

// --- every frame ---

void WormRendering::update() {
  if (testLetter_) {
    updateAuthoringLine();
    return;
  }
  // Release runs before the held-touch step because that step may call AbondonDrow3() in the same
  // frame. The failed-try check thus still sees IsDrawing as the drag left it.
  tintBackground();
  handleRelease();
  handleHeldTouch();
  spinTicks();
  if (TweenTextureBack && CurrentStage == Stage::two) retractionStep();
  rollTextures();
  placeArrowsAndBounce();
  runIdleTimer();
}

// Returns nothing both when there is no main camera and when the ray meets no collider, so callers
// treat the two cases alike.
std::optional<RaycastHit> WormRendering::castTouchRay(float maxDistance, unsigned layerMask) const {
  Camera* cam = Camera::main(engine());
  if (!cam) return std::nullopt;
  Ray ray = cam->screenPointToRay(engine().input().pointerPosition());
  return engine().physics().raycast(ray, maxDistance, layerMask);
}

void WormRendering::tintBackground() {
  StageSelectionLink* s = stages_.get();
  if (!s || !s->BGImage2 || CurrentStage == Stage::three) return;
  // The colour is found in two steps: the theme index picks an entry, and the entry picks the
  // colour. If theme 4 holds 2, Colors[2] is used. An entry outside the list leaves the image as
  // it was.
  int colorIndex = CurrentStage == Stage::one ? themeEntry(s->StageOneColor, RandomTexture_1_Index)
                                              : themeEntry(s->StageTwoColor, RandomTexture_2_Index);
  if (colorIndex >= 0 && colorIndex < int(s->Colors.size()))
    s->BGImage2->color = s->Colors[std::size_t(colorIndex)];
}

void WormRendering::handleRelease() {
  if (!engine().input().pointerUp()) return;
  // Lifting the finger puts the before side in front again, ahead of the tap ray below, so that
  // ray already meets the restored order.
  HideAfterCollider();
  if (IsDrawing && CurrentStage == Stage::three) countFailedTry();
  auto hit = castTouchRay(kTapRayLength, Physics::kAllLayers);
  // Taps are dropped while an object travels along a stroke.
  if (hit && CurrentStatus != Status::MovingObj) HandleClick(*hit);
}

void WormRendering::handleHeldTouch() {
  if (engine().input().pointerHeld() && CurrentStatus == Status::Idle) {
    auto hit = castTouchRay(kTapRayLength, Physics::kAllLayers);
    if (CurrentStage == Stage::one) return;
    if (hit) hoverIndication(*hit);
    if (CurrentStage == Stage::three)
      HandleDrawStage3();
    else
      HandleDrawStage2();
  } else if (!DoneDrawStage23) {
    // Also reached on frames with no touch at all, in stage one too, until DoneDrawStage23 is set.
    // AbondonDrow3() is therefore called repeatedly and has to cope with nothing being drawn.
    AbondonDrow3();
  }
}

void WormRendering::hoverIndication(const RaycastHit& hit) {
  const Object& marker = *hit.object;
  if (!nameContains(marker, "tik")) return;
  int n = numberAfterUnderscore(marker.name());
  if (std::find(DisabledDotsList.begin(), DisabledDotsList.end(), n) != DisabledDotsList.end()) return;
  auto* sprite = marker.get<SpriteRenderer>();
  if (!sprite) return;
  // With 3 expected, marker 3 turns green, marker 4 turns green only while a drag is under way,
  // and another tick such as 5 turns red. A dot that is not expected gets no colour, and disabled
  // ones were skipped above.
  if (n == IndexOfTrueDot1 || (n == IndexOfTrueDot2 && IsDrawing))
    AnswerIndication(*sprite, Color::green(), true);
  else if (!nameContains(marker, "dot"))
    AnswerIndication(*sprite, Color::red(), false);
}

void WormRendering::spinTicks() {
  if (CurrentStage != Stage::two || IsDrawing || !tiks_) return;
  // The angle comes from the clock instead of being accumulated, so all ticks stay in step. It
  // falls by 19 degrees a second: 0 at the start, then 359 * 19 = 6821, which wraps to 341, after
  // one second.
  double angle = std::fmod((360.0 - time().sinceStart) * 19.0, 360.0);
  for (Object* tick : liveChildren(*tiks_)) tick->setLocalEulerAngles({0, 0, float(angle)});
}

void WormRendering::rollTextures() {
  if (!IsRoll || !StartRolling) return;
  RollingOffset -= 0.9f * time().delta;
  if (CurrentStage == Stage::one) {
    bool horizontal = themeEntry(themes().Stage_1_RollingType, RandomTexture_1_Index) == RollingType::Hor;
    // RollingOffset runs downwards, so it is negated here. After one second from 0 it is -0.9,
    // giving an x offset of 0.9 for a horizontal roll or a y offset of 0.45 for the other types,
    // which move at half speed.
    Vec2 offset = horizontal ? Vec2{-RollingOffset, 0} : Vec2{0, -0.5f * RollingOffset};
    for (StrokeRig& rig : rigs_)
      if (rig.trail1) materialOf(*rig.trail1).textureOffset = offset;
  } else if (CurrentStage == Stage::two) {
    bool mask = themeEntry(themes().AnimationType_S2, RandomTexture_2_Index) == AnimationType::SecondMask;
    for (StrokeRig& rig : rigs_) {
      // The reveal line and the mask trail roll in opposite directions from the same offset.
      if (rig.reveal) materialOf(*rig.reveal).textureOffset = {RollingOffset, 0};
      if (mask && rig.maskTrail) materialOf(*rig.maskTrail).textureOffset = {-RollingOffset, 0};
    }
  }
}

void WormRendering::placeArrowsAndBounce() {
  if (StartMovingArrows && MovingLineRenderer) {
    RollingOffset -= 2.4f * time().delta;
    Material& m = materialOf(*MovingLineRenderer);
    m.textureOffset = {RollingOffset, 0};
    int n = CurrentLineRenderer ? CurrentLineRenderer->positionCount() : 0;
    // The zero check avoids dividing by the count of an empty stroke. The arrows fade as the
    // stroke is traced: at point 20 of 40 their alpha is 0.85 - 0.5 = 0.35, and at point 34 it
    // reaches 0.
    float progress = n > 0 ? float(IndexOfCurrentPos) / float(n) : 0;
    m.color = Color(1, 1, 1, 0.85f - progress);
  }
  if (IsBouncing) placeDragImg(IndexOfCurrentPos, IndexOfCurrentPos + 1, false);
}

void WormRendering::runIdleTimer() {
  // Drawing, hinting and bouncing pause the timer without clearing it, so idle time gathered
  // before them still counts afterwards.
  if (TimerForTutorial < kIdleTimerCap && !IsDrawing && !IsHinting && !IsBouncing)
    TimerForTutorial += time().delta;
  if (TimerForTutorial <= kIdlePulseSeconds || CurrentStatus != Status::Idle || CurrentStage == Stage::three)
    return;
  // Starting again from zero makes the reminder repeat after roughly ten more idle seconds instead
  // of on every frame.
  TimerForTutorial = 0;
  // The texture hint runs along a stroke, so it is left out when the expected entry is a dot (-1).
  // The marker pulse below still runs then.
  if (CurrentStage == Stage::two && !IsHinting && !IsBouncing && IndexOfTrueDot1 != -1)
    startRoutine(HintTexture(), "HintTexture");
  pulseExpectedMarker();
}

void WormRendering::pulseExpectedMarker() {
  if (!tiks_) return;
  bool disabled =
      std::find(DisabledDotsList.begin(), DisabledDotsList.end(), IndexOfTrueDot1) != DisabledDotsList.end();
  std::string expected = std::to_string(IndexOfTrueDot1);
  for (Object* marker : liveChildren(*tiks_)) {
    if (marker->localScale().x <= 0.1f) continue;  // a tapped dot has shrunk away
    if (!disabled && nameContains(*marker, expected)) pulse(*marker, "", "");
    // A dot entry carries no number of its own, so each dot that is still full size pulses.
    if (IndexOfTrueDot1 == -1 && nameContains(*marker, "dot")) pulse(*marker, "DotHint1", "DotHint2");
  }
}

void WormRendering::pulse(Object& marker, const char* tagUp, const char* tagDown) {
  Tweens& tweens = engine().tweens();
  // The callback runs a quarter of a second later, when the engine or the marker may be gone. It
  // therefore holds references it can test, and its own string copy of the tag. The sound plays at
  // the peak, just before the marker shrinks back to scale 1.
  Ref<WormRendering> self(this);
  Ref<Object> ref(&marker);
  std::string down = tagDown;
  tweens.scale(marker, {1.31f, 1.31f, 1.31f}, 0.25f).setTag(tagUp).onComplete([self, ref, down] {
    if (!self || !ref) return;
    SoundManager::Instance(self->engine()).PlaySound(self->CorrectClick, 1, 0.7f);
    self->engine().tweens().scale(*ref, {1, 1, 1}, 0.25f).setTag(down);
  });
}

}  // namespace lawh
