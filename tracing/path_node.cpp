/*
 * Names, links and places a control node; the name counter runs on across chains and is not reset
 * here.
 */
#include "tracing/path_node.h"

#include <string>

#include "engine/object.h"

namespace lawh {

void PathNode::SetNode(PathNode* prev, PathNode* next, float distance) {
  object().setName(object().name() + std::to_string(naming++));
  prevNode = prev;
  nextNode = next;
  if (prev) object().setPosition(prev->object().position() + Vec3{0, 0, distance});
}

}  // namespace lawh
