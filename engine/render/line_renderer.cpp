/*
 * Supplies a line's points in world space, applying the object's current matrix unless
 * useWorldSpace is set.
 */
#include "engine/render/line_renderer.h"

#include "engine/object.h"

namespace lawh {

std::vector<Vec3> LineRenderer::worldPositions() const {
  if (useWorldSpace) return positions_;
  Mat4 m = object().localToWorld();
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  for (Vec3 p : positions_) out.push_back(m.transformPoint(p));
  return out;
}

}  // namespace lawh
