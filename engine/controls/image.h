#pragma once

// UI image (UiImage; lawh::Image is a picture in memory): a sprite stretched over the object's screen
// rectangle, tinted by `color`. Filled images show only `fillAmount` (0..1) of the sprite, horizontally,
// vertically or radially.

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui.h"

namespace lawh {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class UiImage : public UiGraphic {
 public:
  std::shared_ptr<Sprite> sprite;  // null: a plain rectangle of `color`
  std::shared_ptr<Material> material;
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  bool preserveAspect = false;
};

}  // namespace lawh
