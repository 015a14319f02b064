#pragma once

// UI image straight from a texture (a painting canvas, a captured picture); uvRect picks its part (0..1).

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui.h"

namespace lawh {

class RawImage : public UiGraphic {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace lawh
