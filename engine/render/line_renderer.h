#pragma once

// A line through points, drawn as one shared-vertex strip with round joins and caps.
// Points are in world space, or in the object's local space when useWorldSpace is false.
// Width at a point: lerp(startWidth, endWidth, along) * widthMultiplier, in world units.
// Textures run along the line: Stretch maps the whole texture once over the line, Tile repeats it
// every `width` of length; the material's texture offset and scale then apply.

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/render/texture.h"

namespace lawh {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Component {
 public:
  bool useWorldSpace = true;
  float startWidth = 1, endWidth = 1, widthMultiplier = 1;
  Color startColor = Color::white(), endColor = Color::white();
  std::shared_ptr<Material> material;
  LineTextureMode textureMode = LineTextureMode::Stretch;
  int numCornerVertices = 4, numCapVertices = 4;
  int sortingOrder = 0;
  bool loop = false;
  bool visible = true;

  int positionCount() const { return int(positions_.size()); }
  void setPositionCount(int n) { positions_.resize(n < 0 ? 0 : std::size_t(n)); }
  Vec3 getPosition(int i) const { return i >= 0 && i < positionCount() ? positions_[i] : Vec3{}; }
  void setPosition(int i, Vec3 p) {
    if (i >= 0 && i < positionCount()) positions_[i] = p;
  }
  void setPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
  const std::vector<Vec3>& positions() const { return positions_; }
  // Points in world space, whatever useWorldSpace says.
  std::vector<Vec3> worldPositions() const;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace lawh
