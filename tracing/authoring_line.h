#pragma once

// The tracing engine's line of the path authoring mode (tracing/path_authoring.h): a faded stroke
// drawn every frame as a Catmull-Rom curve through the control nodes, `accuracy` samples per segment.

#include <vector>

#include "engine/ref.h"

namespace lawh {

class LineRenderer;
class PathNode;
class TracingEngine;

class AuthoringLine {
 public:
  static constexpr int accuracy = 5;  // samples per authoring segment

  explicit AuthoringLine(TracingEngine& tracing) : tracing_(tracing) {}

  // Hides the glyph's strokes and adds the line (first in the engine's stroke list) for these nodes.
  void testInit(const std::vector<Ref<PathNode>>& nodes);
  // Floats the nodes at z 5 and draws the curve through them.
  void update();

 private:
  TracingEngine& tracing_;
  std::vector<Ref<PathNode>> nodes_;
  Ref<LineRenderer> line_;
};

}  // namespace lawh
