// The path authoring mode: nodes from a vertex list and the Catmull-Rom line drawn through them.
#include "tracing/path_authoring.h"

#include <gtest/gtest.h>

#include "tracing/support/tracing_run.h"

namespace lawh {
namespace {

using testing::TracingRun;

// Starts a tracing scene with its testLetter option set, hands vertex lists to StartNow and checks
// what comes out. One case follows the vertices into nodes and then, a frame later, into the
// sampled line renderer. The other looks at the nodes' names and their links to their neighbours.
TracingTestSceneOptions authoring() {
  TracingTestSceneOptions o;
  o.testLetter = true;
  return o;
}

TEST(PathAuthoring, ThreeNodesGiveAnElevenPointLineThroughThem) {
  TracingRun t(authoring());
  auto* controller = t.tracing().object().get<PathAuthoring>();
  ASSERT_NE(controller, nullptr);
  controller->StartNow({{-3, 0, 0}, {0, 2, 0}, {3, 0, 0}});
  ASSERT_EQ(controller->NodeObjects().size(), 3u);
  EXPECT_FALSE(t.tracing().object().find("Parts")->activeSelf());
  t.run.step();

  ASSERT_EQ(t.tracing().state().lineRenderers.size(), 1u);
  LineRenderer& line = *t.tracing().state().lineRenderers[0];
  ASSERT_EQ(line.positionCount(), 11);  // five samples of each segment, then the last node
  EXPECT_EQ(line.material->color, Color(1, 1, 1, 0.2f));
  auto node = [&](int i) { return controller->NodeObjects()[std::size_t(i)]->object().position(); };
  // Five samples a segment put node i at line point 5 * i, so the line meets its three nodes at 0,
  // 5 and 10.
  EXPECT_EQ(line.getPosition(0), node(0));
  EXPECT_EQ(line.getPosition(5), node(1));
  EXPECT_EQ(line.getPosition(10), node(2));
  EXPECT_FLOAT_EQ(controller->NodeObjects()[1]->object().localPosition().z, 5);  // nodes float at z 5
}

TEST(PathAuthoring, NodesAreNamedAndLinkedInOrder) {
  TracingRun t(authoring());
  auto* controller = t.tracing().object().get<PathAuthoring>();
  // The counter is static and nodes made by an earlier test may have moved it on, so it is read
  // before StartNow. Starting from 3, the names are WormNode_03 and WormNode_14.
  int first = PathNode::naming;
  controller->StartNow({{0, 0, 0}, {1, 0, 0}});
  const auto& nodes = controller->NodeObjects();
  EXPECT_EQ(nodes[0]->object().name(), "WormNode_0" + std::to_string(first));
  EXPECT_EQ(nodes[1]->object().name(), "WormNode_1" + std::to_string(first + 1));
  EXPECT_EQ(nodes[0]->PrevNode(), nullptr);
  EXPECT_EQ(nodes[0]->NextNode(), nodes[1].get());
  EXPECT_EQ(nodes[1]->PrevNode(), nodes[0].get());
  EXPECT_EQ(nodes[1]->NextNode(), nullptr);
}

}  // namespace
}  // namespace lawh
