// The tracing engine's use of the stroke geometry: nearest points, checkpoints, the two collider
// sides of a self-crossing stroke, and the path authoring line.
#include <algorithm>

#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "tracing/object_queries.h"
#include "tracing/path_authoring.h"
#include "tracing/stroke_path.h"
#include "tracing/worm_rendering.h"

namespace lawh {

namespace {

// Depths of the two collider sides: the ray cast from the camera hits the nearer side first.
constexpr float kFrontZ = -0.2f;
constexpr float kBackZ = 0.5f;
constexpr float kAuthoringNodeZ = 5;

}  // namespace

// Has a side effect: with a checkpoint set, it also moves the colliders so that the half being
// searched lies in front. The part's local position is subtracted to bring pos into the line's
// coordinates: with the part at (1, 0), pos (3, 2) is searched as (2, 2). Part names count from 1,
// the index from 0.
int WormRendering::GetMinDistanceIndex(Vec2 pos, const LineRenderer& line, bool isBefore) {
  if (IsThereCheckPoint) {
    if (isBefore)
      HideAfterCollider();
    else
      HideBeforeCollider();
  }
  PointRange range = searchRange(line.positionCount(), IsThereCheckPoint, LengthOfCheckPoint, isBefore);
  if (Object* part = object().find("Parts/Part_" + std::to_string(IndexOfCurrentLineRend + 1)))
    pos -= part->localPosition().xy();
  return nearestPointIndex(line.positions(), pos, range);
}

// The flag must be cleared before the search: while it is false, GetMinDistanceIndex leaves the
// colliders alone and searchRange is told there is no checkpoint, so an earlier stroke's length
// does not limit the result. It stays false for a stroke without a checkpoint.
void WormRendering::CheckForCheckPoint() {
  IsThereCheckPoint = false;
  StrokeRig* rig = currentRig();
  if (!rig || !rig->checkPoint || !rig->line) return;
  LengthOfCheckPoint = GetMinDistanceIndex(rig->checkPoint->position().xy(), *rig->line, false);
  IsThereCheckPoint = true;
}

Object* WormRendering::activeColliderGroup(const StrokeRig& rig) const {
  return CurrentStage == Stage::three ? rig.s3cols.get() : rig.cols.get();
}

// Only z changes, and children whose name contains neither word stay where they are. The front
// pass comes last, so it wins for a name containing both.
void WormRendering::setColliderSides(const char* front, const char* back) {
  StrokeRig* rig = currentRig();
  Object* group = rig ? activeColliderGroup(*rig) : nullptr;
  if (!group) return;
  for (Object* c : liveChildren(*group)) {
    Vec3 p = c->localPosition();
    if (nameContains(*c, back)) c->setLocalPosition({p.x, p.y, kBackZ});
    if (nameContains(*c, front)) c->setLocalPosition({p.x, p.y, kFrontZ});
  }
}

// Nothing is switched off: the "After" colliders move to z 0.5, behind the "Before" ones at -0.2.
void WormRendering::HideAfterCollider() {
  setColliderSides("Before", "After");
}
void WormRendering::HideBeforeCollider() {
  setColliderSides("After", "Before");
}

void WormRendering::TestInit(const std::vector<Ref<Node>>& authoringNodes) {
  nodes = authoringNodes;
  nodeLength = int(nodes.size());
  if (Object* parts = object().find("Parts")) parts->setActive(false);
  auto& line = object().add<LineRenderer>();
  LineRenderersList.insert(LineRenderersList.begin(), Ref<LineRenderer>(&line));
  line.material = std::make_shared<Material>();
  line.material->shader = BaseMaterialType;
  line.material->color = Color(1, 1, 1, 0.2f);
  line.numCornerVertices = 0;
  line.numCapVertices = 0;
  line.useWorldSpace = false;
  // Guarded: no nodes gives an empty line, not a negative count.
  length = nodeLength > 0 ? accuracy * (nodeLength - 1) + 1 : 0;
  // With accuracy 10 and four nodes this is 10 * 3 + 1 = 31 points: ten for each span and one for
  // the last node.
  line.setPositionCount(length);
  authoringLine_ = &line;
}

void WormRendering::updateAuthoringLine() {
  LineRenderer* line = authoringLine_.get();
  if (!line || nodes.empty()) return;
  for (auto& n : nodes)
    if (n) {
      Vec3 p = n->object().localPosition();
      n->object().setLocalPosition({p.x, p.y, kAuthoringNodeZ});
    }
  auto world = [](const Node* n) { return n->object().position(); };
  int point = 0;
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
    const Node* a = nodes[i].get();
    const Node* b = nodes[i + 1].get();
    if (!a || !b) continue;
    // At an open end the node stands in for its missing neighbour, because the curve needs four
    // points.
    Vec3 p1 = world(a->PrevNode() ? a->PrevNode() : a), p2 = world(a), p3 = world(b),
         p4 = world(b->NextNode() ? b->NextNode() : b);
    // `accuracy` samples at t = 0, 1/accuracy, ...: counted, so rounding never adds a sample.
    for (int s = 0; s < accuracy && point < line->positionCount(); ++s, ++point)
      line->setPosition(point, WormCurve::CatmullRom(p1, p2, p3, p4, float(s) / accuracy));
  }
  // The samples of a span stop short of t = 1, so the last node has to be written separately. With
  // a single node the loop does not run and this is the only point set.
  if (const Node* last = nodes.back().get()) line->setPosition(line->positionCount() - 1, world(last));
}

}  // namespace lawh
