#pragma once

// One control node of the path authoring mode (tracing/path_authoring.h), linked to its neighbours.

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class PathNode : public Component {
 public:
  // Shared by every node: the next number appended to a node's name.
  inline static int naming = 0;

  Ref<PathNode> prevNode, nextNode;
  PathNode* PrevNode() const { return prevNode.get(); }
  PathNode* NextNode() const { return nextNode.get(); }

  // Appends `naming` to the name (then counts it up) and links the node; a node with a previous one
  // starts `distance` behind it along z.
  void SetNode(PathNode* prev, PathNode* next, float distance);
};

}  // namespace lawh
