#pragma once

// The children of one stroke ("Parts/Part_N") that the tracing engine works with, found once when the
// letter object starts. Handles read as null once their object is gone.

#include "engine/ref.h"

namespace lawh {

class LineRenderer;
class Object;
class TrailRenderer;

struct StrokeRig {
  Ref<Object> part, objToMove1, objToMove2, secondMask, dragImg, cols, s3cols, checkPoint;
  Ref<LineRenderer> line;    // the stroke itself
  Ref<LineRenderer> reveal;  // "MovingLineRenderer": the coloured line of stage two, the arrows of three
  Ref<LineRenderer> chalk;   // "MovingLineRenderer2": the chalk of stage three
  Ref<TrailRenderer> trail1, maskTrail;
};

}  // namespace lawh
