#pragma once

// The path authoring mode of the tracing activity (on when the activity controller's TEST_LETTER is
// set): a list of vertices becomes a chain of control nodes under the letter object, and the tracing
// engine draws a Catmull-Rom curve through them every frame (tracing/authoring_line.h), over a faded
// copy of the glyph text, so a designer can shape a stroke by moving the nodes.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "tracing/path_node.h"

namespace lawh {

class PathAuthoring : public Component {
 public:
  int nodeLength = 2;
  float distance = 2;
  std::vector<Ref<PathNode>> nodeObjects;
  const std::vector<Ref<PathNode>>& NodeObjects() const { return nodeObjects; }

  // One node "WormNode_" + i per vertex, linked in order and placed at (x, y, 0) under this object,
  // then handed to the tracing engine on the same object.
  void StartNow(const std::vector<Vec3>& vertices);
};

}  // namespace lawh
