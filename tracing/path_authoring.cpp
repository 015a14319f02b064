#include "tracing/path_authoring.h"

#include <string>

#include "engine/object.h"
#include "tracing/worm_rendering.h"

namespace lawh {

void Node::SetNode(Node* prev, Node* next, float distance) {
  object().setName(object().name() + std::to_string(naming++));
  prevNode = prev;
  nextNode = next;
  if (prev) object().setPosition(prev->object().position() + Vec3{0, 0, distance});
}

void WormController::StartNow(const std::vector<Vec3>& vertices) {
  nodeLength = int(vertices.size());
  nodeObjects.clear();
  for (int i = 0; i < nodeLength; ++i)
    nodeObjects.emplace_back(&object().addChild("WormNode_" + std::to_string(i)).add<Node>());
  for (int i = 0; i < nodeLength; ++i) {
    Node* prev = i > 0 ? nodeObjects[std::size_t(i) - 1].get() : nullptr;
    Node* next = i + 1 < nodeLength ? nodeObjects[std::size_t(i) + 1].get() : nullptr;
    nodeObjects[std::size_t(i)]->SetNode(prev, next, distance);
  }
  for (int i = 0; i < nodeLength; ++i)
    nodeObjects[std::size_t(i)]->object().setLocalPosition(
        {vertices[std::size_t(i)].x, vertices[std::size_t(i)].y, 0});
  if (auto* worm = object().get<WormRendering>()) worm->TestInit(nodeObjects);
}

}  // namespace lawh
