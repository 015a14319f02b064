// The path authoring line: a Catmull-Rom curve through the control nodes.
#include "tracing/authoring_line.h"

#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "tracing/path_node.h"
#include "tracing/stroke_path.h"
#include "tracing/tracing_engine.h"

namespace lawh {

namespace {

// Local depth that update() gives the nodes each time it runs.
constexpr float kAuthoringNodeZ = 5;

}  // namespace

// Sizes the line for `accuracy` samples per gap plus one closing point: with an accuracy of 10,
// three nodes need 10 * 2 + 1 = 21 positions.
void AuthoringLine::testInit(const std::vector<Ref<PathNode>>& nodes) {
  nodes_ = nodes;
  const int nodeLength = int(nodes_.size());
  if (Object* parts = tracing_.object().find("Parts")) parts->setActive(false);
  auto& line = tracing_.object().add<LineRenderer>();
  auto& strokes = tracing_.state().lineRenderers;
  // Goes in at the front, so the authoring line has index 0 and strokes already listed move up by
  // one.
  strokes.insert(strokes.begin(), Ref<LineRenderer>(&line));
  line.material = std::make_shared<Material>();
  line.material->color = Color(1, 1, 1, 0.2f);
  line.numCornerVertices = 0;
  line.numCapVertices = 0;
  line.useWorldSpace = false;
  // Guarded: no nodes gives an empty line, not a negative count.
  line.setPositionCount(nodeLength > 0 ? accuracy * (nodeLength - 1) + 1 : 0);
  line_ = &line;
}

void AuthoringLine::update() {
  LineRenderer* line = line_.get();
  if (!line || nodes_.empty()) return;
  // Runs before the sampling below, so the curve is built from the adjusted depth. x and y stay as
  // the author placed them.
  for (auto& n : nodes_)
    if (n) {
      Vec3 p = n->object().localPosition();
      n->object().setLocalPosition({p.x, p.y, kAuthoringNodeZ});
    }
  auto world = [](const PathNode* n) { return n->object().position(); };
  int point = 0;
  for (std::size_t i = 0; i + 1 < nodes_.size(); ++i) {
    const PathNode* a = nodes_[i].get();
    const PathNode* b = nodes_[i + 1].get();
    if (!a || !b) continue;
    // The curve runs from p2 to p3, with p1 and p4 shaping its tangents. At an open end the node
    // stands in for its missing neighbour.
    Vec3 p1 = world(a->PrevNode() ? a->PrevNode() : a), p2 = world(a), p3 = world(b),
         p4 = world(b->NextNode() ? b->NextNode() : b);
    // `accuracy` samples at t = 0, 1/accuracy, ...: counted, so rounding never adds a sample.
    for (int s = 0; s < accuracy && point < line->positionCount(); ++s, ++point)
      line->setPosition(point, StrokeCurve::CatmullRom(p1, p2, p3, p4, float(s) / accuracy));
  }
  // Sampling stops one step short of t = 1, so the last node is written separately to close the
  // line.
  if (const PathNode* last = nodes_.back().get()) line->setPosition(line->positionCount() - 1, world(last));
}

}  // namespace lawh
