/*
 * Drops expired points first, even when not emitting, so a stopped trail still runs out, then
 * records the object's position once it is far enough from the newest point.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/object.h"

namespace lawh {

void TrailRenderer::lateUpdate() {
  double now = this->Component::time().sinceStart;
  std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
  if (!emitting) return;
  Vec3 here = object().position();
  if (points_.empty() || Vec3::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

}  // namespace lawh
