#pragma once

// The path authoring mode of the tracing activity (on when the activity controller's TEST_LETTER is
// set): a list of vertices becomes a chain of control nodes under the letter object, and the tracing
// engine draws a Catmull-Rom curve through them every frame (WormRendering::TestInit), over a faded
// copy of the glyph text, so a designer can shape a stroke by moving the nodes.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace lawh {

class Node : public Component {
 public:
  // Shared by every node: the next number appended to a node's name.
  inline static int naming = 0;

  Ref<Node> prevNode, nextNode;
  Node* PrevNode() const { return prevNode.get(); }
  Node* NextNode() const { return nextNode.get(); }

  // Appends `naming` to the name (then counts it up) and links the node; a node with a previous one
  // starts `distance` behind it along z.
  void SetNode(Node* prev, Node* next, float distance);
};

class WormController : public Component {
 public:
  int nodeLength = 2;
  float distance = 2;
  std::vector<Ref<Node>> nodeObjects;
  const std::vector<Ref<Node>>& NodeObjects() const { return nodeObjects; }

  // One node "WormNode_" + i per vertex, linked in order and placed at (x, y, 0) under this object,
  // then handed to the tracing engine on the same object.
  void StartNow(const std::vector<Vec3>& vertices);
};

}  // namespace lawh
