// The tracing engine's strokes and dots: their creation and their reset at each stage entry.
#include "tracing/stroke_setup.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material_of.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene.h"
#include "engine/set_active.h"
#include "engine/templates.h"
#include "tracing/object_queries.h"
#include "tracing/stroke_path.h"
#include "tracing/tracing_engine.h"

namespace lawh {

namespace {

constexpr float kDotWidth = 1.3f;

// Null when either the holder or its "Movable" child is gone, so callers must test the result.
Object* movableOf(const StrokeRig& rig) {
  return rig.objToMove2 ? livePath(*rig.objToMove2, "Movable") : nullptr;
}

}  // namespace

// --- creation ---

void StrokeSetup::setUpStrokes(int selectedLevel) {
  Object* parts = tracing_.object().find("Parts");
  if (!parts) return;
  // Counts only the children that are accepted as strokes. If the second of three parts has no
  // line, the third becomes stroke 1, and that number also chooses its segment limit in
  // longestSegmentFor.
  int index = 0;
  for (Object* part : liveChildren(*parts))
    if (nameContains(*part, "Part") && part->get<LineRenderer>()) setUpStroke(*part, index++, selectedLevel);
}

// Adds one entry to lineRenderers and one to rigs, so the same index means the same stroke in both
// lists. Children that are not found leave null handles in the rig, which the later steps test
// before use.
void StrokeSetup::setUpStroke(Object& part, int index, int selectedLevel) {
  auto& line = *part.get<LineRenderer>();
  TracingState& s = tracing_.state();
  s.lineRenderers.emplace_back(&line);
  line.numCornerVertices = 0;
  line.numCapVertices = 0;
  // The points stay in the part's own space, which lets animateParticle use them directly as local
  // positions of clones under the part.
  line.useWorldSpace = false;
  line.widthMultiplier = TracingEngine::MainLineWidth;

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

  // The trails and the reveal line are 0.04 wider than the stroke, so they reach 0.02 past it on
  // either side and its edge does not show beside them.
  const float trailWidth = TracingEngine::MainLineWidth + 0.04f;
  if (rig.trail1) rig.trail1->widthMultiplier = trailWidth;
  if (rig.maskTrail) rig.maskTrail->widthMultiplier = trailWidth;
  if (rig.reveal) rig.reveal->widthMultiplier = trailWidth;
  for (auto path : {"ObjToMove1/Movable", "ObjToMove2/Movable"})
    if (auto* sprite = componentAt<SpriteRenderer>(part, path)) sprite->sortingOrder = 1;
  if (auto* ps = componentAt<ParticleSystem>(part, "ObjToMove2/testParticle")) ps->sortingOrder = 1;
  // Letters stay invisible until the word animation fades them in; numbers show at once.
  if (!tracing_.isNumberScene()) materialOf(line).color = Color(1, 1, 1, 0);
  // Everything that later counts or indexes points works on the denser line. With a limit of 0.4,
  // a segment of length 1 is halved to 0.5 and again to 0.25, giving four segments and three new
  // points.
  MakeLineRendSmooth(line, index, selectedLevel);
  s.rigs.push_back(rig);
}

void StrokeSetup::setUpDots() {
  Object* dots = tracing_.dots();
  if (!dots) return;
  TracingState& s = tracing_.state();
  for (Object* dot : liveChildren(*dots))
    if (auto* line = dot->get<LineRenderer>()) {
      line->widthMultiplier = 1.26f;
      s.dotLines.emplace_back(line);
    }
  for (auto& ref : s.dotLines) {
    LineRenderer& line = *ref;
    Material& m = materialOf(line);
    m.textureScale = {1, 1};
    m.mainTexture = tracing_.assets.dotDefaultTex;
    line.textureMode = LineTextureMode::Stretch;
    line.numCapVertices = 0;
    // The line is 1.3 long and kDotWidth is 1.3 wide, so the stretched texture covers a square.
    line.setPositions({{0, -0.65f, 0}, {0, 0.65f, 0}});
    line.widthMultiplier = kDotWidth;
  }
}

// --- the reset at a stage entry, in this order ---

void StrokeSetup::resetStroke(StrokeRig& rig, int stageNum) {
  resetMaterials(rig);
  resetHead(rig);
  resetTravelEffect(rig, stageNum);
  resetFigure(rig, stageNum);
  resetRevealAndChalk(rig);
  switchOffForStart(rig);
  resetTrailTextures(rig, stageNum);
  setActive(rig.dragImg, false);
  removeLastStageClones(rig);
  colliderSidesToStart(rig);
}

// Fresh materials drop whatever the last stage left on them, so the tiling has to be set again
// afterwards. The mask trail keeps its material and only has its tiling renewed.
void StrokeSetup::resetMaterials(StrokeRig& rig) {
  if (rig.trail1) rig.trail1->material = std::make_shared<Material>();
  if (rig.reveal) rig.reveal->material = std::make_shared<Material>();
  if (rig.chalk) {
    rig.chalk->material = std::make_shared<Material>();
    rig.chalk->widthMultiplier = 1.5f;
    rig.chalk->numCornerVertices = 0;
    rig.chalk->numCapVertices = 90;
  }
  if (rig.line) rig.line->material = std::make_shared<Material>();
  const Vec2 tiling{TracingEngine::TilingScale, 1};
  if (rig.trail1) materialOf(*rig.trail1).textureScale = tiling;
  if (rig.maskTrail) materialOf(*rig.maskTrail).textureScale = tiling;
  if (rig.reveal) materialOf(*rig.reveal).textureScale = tiling;
}

// The head of stage one's traveller.
void StrokeSetup::resetHead(StrokeRig& rig) {
  if (!rig.objToMove1) return;
  if (auto* head = componentAt<SpriteRenderer>(*rig.objToMove1, "Movable"))
    head->sprite = themeEntry(tracing_.themes().Stage1MovableSprite_Head, tracing_.state().stageOneTheme);
}

// The clone is renamed so that it can be found whatever its template is called: resetTravelEffect
// removes old effects by the text "test" in their name. An empty name means the theme has no
// effect.
void StrokeSetup::cloneEffect(const Ref<Object>& under, const std::string& name) {
  if (!under || name.empty()) return;
  if (Object* fx = tracing_.engine().templates().instantiate(name, under->scene(), under.get())) {
    fx->setName("testParticle");
    fx->setLocalPosition({});
  }
}

// The effect that travels with the moving object of the stage's theme.
void StrokeSetup::resetTravelEffect(StrokeRig& rig, int stageNum) {
  const TracingThemes& t = tracing_.themes();
  const TracingState& s = tracing_.state();
  if (stageNum == 2) {
    if (Object* movable2 = movableOf(rig))
      if (auto* sprite = movable2->get<SpriteRenderer>()) sprite->sprite = nullptr;
    if (rig.objToMove2) removeChildrenContaining(*rig.objToMove2, "test");
    cloneEffect(rig.objToMove2, themeEntry(t.Stage_2_MovableObjParticle, s.stageTwoTheme));
  } else if (stageNum == 1) {
    if (rig.objToMove1) removeChildrenContaining(*rig.objToMove1, "test");
    if (rig.objToMove2) removeChildrenContaining(*rig.objToMove2, "test");
    bool after = themeEntry(t.AnimationType_S1, s.stageOneTheme) == AnimationType::MoveObjAfter;
    cloneEffect(after ? rig.objToMove2 : rig.objToMove1,
                themeEntry(t.Stage_1_MovableObjParticle, s.stageOneTheme));
  }
}

// The theme's figure under "ObjToMove2/Movable", turned to face the way it travels.
void StrokeSetup::resetFigure(StrokeRig& rig, int stageNum) {
  Object* movable2 = movableOf(rig);
  if (!movable2) return;
  // The old figure goes before the empty-name return below, so a theme without a figure does not
  // keep the last one.
  removeChildrenContaining(*movable2, "SpineObj");
  if (auto* sprite = movable2->get<SpriteRenderer>()) sprite->sprite = nullptr;
  const TracingThemes& t = tracing_.themes();
  const TracingState& s = tracing_.state();
  std::string figure = stageNum == 1 ? themeEntry(t.Stage_1_SpinePrefabs, s.stageOneTheme)
                                     : themeEntry(t.Stage_2_SpinePrefabs, s.stageTwoTheme);
  if (figure.empty()) return;
  if (Object* f = tracing_.engine().templates().instantiate(figure, movable2->scene(), movable2)) {
    f->setName("SpineObj");
    f->setLocalPosition({});
    f->setLocalEulerAngles({0, 0, 90});
    // A figure that contains a sprite keeps its full size; one without is shown at a fifth.
    float scale = f->getInChildren<SpriteRenderer>(true) ? 1.0f : 0.2f;
    f->setLocalScale({scale, scale, scale});
  }
}

// The reveal line gathers on the stroke's first point; the chalk is wiped.
void StrokeSetup::resetRevealAndChalk(StrokeRig& rig) {
  if (rig.reveal) {
    materialOf(*rig.reveal).mainTexture =
        themeEntry(tracing_.themes().Stage2Textures, tracing_.state().stageTwoTheme);
    int count = rig.line ? rig.line->positionCount() : 0;
    Vec3 first = count > 0 ? rig.line->getPosition(0) : Vec3{};
    // The reveal line gets as many points as the stroke, all in one place, so nothing of it shows
    // yet and its indexes match the stroke's. A stroke of 12 points gives 12 copies of its first;
    // an empty one gives an empty line.
    rig.reveal->setPositions(std::vector<Vec3>(std::size_t(count), first));
  }
  if (rig.chalk) {
    materialOf(*rig.chalk).mainTexture = tracing_.assets.chalkTexture;
    rig.chalk->setPositionCount(0);
  }
}

// Colliders off, the stroke shown, trails cleared, travelling objects off.
void StrokeSetup::switchOffForStart(StrokeRig& rig) {
  setActive(rig.cols, false);
  setActive(rig.s3cols, false);
  if (rig.line) rig.line->setEnabled(true);
  for (auto* trail : {rig.trail1.get(), rig.maskTrail.get()})
    if (trail) {
      trail->clear();
      // With no lifetime, the trail keeps no streak while its object is moved back to the start.
      trail->time = 0;
    }
  setActive(rig.objToMove1, false);
  setActive(rig.objToMove2, false);
}

// Only stage one has its own mask texture here; stages two and three both take the one of the
// stage-two theme.
void StrokeSetup::resetTrailTextures(StrokeRig& rig, int stageNum) {
  const TracingThemes& t = tracing_.themes();
  const TracingState& s = tracing_.state();
  if (rig.trail1) materialOf(*rig.trail1).mainTexture = themeEntry(t.Stage1Textures, s.stageOneTheme);
  if (rig.maskTrail)
    materialOf(*rig.maskTrail).mainTexture = stageNum == 1 ? themeEntry(t.Stage1SecondTex, s.stageOneTheme)
                                                           : themeEntry(t.Stage2SecondTex, s.stageTwoTheme);
}

// Effects and multi-object holders of the last stage.
void StrokeSetup::removeLastStageClones(StrokeRig& rig) {
  if (!rig.part) return;
  removeChildrenContaining(*rig.part, "CFX");
  removeChildrenContaining(*rig.part, "Mul");
}

// A new attempt begins on the before side.
void StrokeSetup::colliderSidesToStart(StrokeRig& rig) {
  Object* group = tracing_.sides().activeColliderGroup(rig);
  if (!group) return;
  for (Object* c : liveChildren(*group)) {
    Vec3 p = c->localPosition();
    if (nameContains(*c, "After")) c->setLocalPosition({p.x, p.y, 0.5f});
    if (nameContains(*c, "Before")) c->setLocalPosition({p.x, p.y, -0.2f});
  }
}

// Takes away the sparkle of the last stage and restores the texture, the width and the hidden
// mask. The two points set in setUpDots are not touched, so they must not be changed elsewhere
// without being put back.
void StrokeSetup::resetDot(LineRenderer& dot) {
  Material& m = materialOf(dot);
  m.mainTexture = nullptr;
  removeChildrenContaining(dot.object(), "CFX");
  m.mainTexture = tracing_.assets.dotDefaultTex;
  dot.widthMultiplier = kDotWidth;
  if (Object* mask = liveChild(dot.object(), "Mask")) mask->setActive(false);
}

}  // namespace lawh
