#pragma once

// Draws a sprite at its object's transform, tinted, in sorting order (higher draws on top; ties keep
// scene order). A material, when set, replaces the sprite's look (its texture offset and scale apply).

#include <memory>

#include "engine/component.h"
#include "engine/render/texture.h"

namespace lawh {

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  int sortingOrder = 0;
  bool flipX = false, flipY = false;
  std::shared_ptr<Material> material;
  bool visible = true;  // the renderer's own on/off switch (the component stays enabled)
};

}  // namespace lawh
