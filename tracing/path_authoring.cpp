/*
 * Turns a list of vertices into a chain of linked child nodes and hands it to the tracing engine,
 * if this object has one.
 */
#include "tracing/path_authoring.h"

#include <string>

#include "engine/object.h"
#include "tracing/tracing_engine.h"

namespace lawh {

void PathAuthoring::StartNow(const std::vector<Vec3>& vertices) {
  nodeLength = int(vertices.size());
  nodeObjects.clear();
  for (int i = 0; i < nodeLength; ++i)
    nodeObjects.emplace_back(&object().addChild("WormNode_" + std::to_string(i)).add<PathNode>());
  // Linking needs a second pass, because a node's successor must already exist.
  for (int i = 0; i < nodeLength; ++i) {
    PathNode* prev = i > 0 ? nodeObjects[std::size_t(i) - 1].get() : nullptr;
    PathNode* next = i + 1 < nodeLength ? nodeObjects[std::size_t(i) + 1].get() : nullptr;
    nodeObjects[std::size_t(i)]->SetNode(prev, next, distance);
  }
  // Must follow the linking: SetNode moves a node relative to its predecessor and would overwrite
  // these positions.
  for (int i = 0; i < nodeLength; ++i)
    nodeObjects[std::size_t(i)]->object().setLocalPosition(
        {vertices[std::size_t(i)].x, vertices[std::size_t(i)].y, 0});
  if (auto* tracing = object().get<TracingEngine>()) tracing->authoring().testInit(nodeObjects);
}

}  // namespace lawh
