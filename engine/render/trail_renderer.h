#pragma once

// A trail behind a moving object: while emitting, a point is added whenever the object has moved more
// than minVertexDistance; points older than `time` seconds of game time fade away. clear() drops them.

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/render/texture.h"

namespace lawh {

class TrailRenderer : public Component {
 public:
  float time = 1;  // seconds a point lives
  bool emitting = true;
  float minVertexDistance = 0.1f;
  float startWidth = 1, endWidth = 0, widthMultiplier = 1;
  Color startColor = Color::white(), endColor = Color::white().withAlpha(0);
  std::shared_ptr<Material> material;
  // Extra vertices rounding each bend and each end of the trail (0: sharp bends, square ends).
  int numCornerVertices = 0, numCapVertices = 0;
  int sortingOrder = 0;
  bool visible = true;

  struct Point {
    Vec3 position;
    double born;  // game time
  };
  void clear() { points_.clear(); }
  const std::vector<Point>& points() const { return points_; }

  void lateUpdate() override;

 private:
  std::vector<Point> points_;
};

}  // namespace lawh
