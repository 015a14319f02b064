#pragma once

// The material of a renderer (a line, a trail, a sprite), made on first use, so a setting on it never
// meets an empty material.

#include <memory>

#include "engine/render/texture.h"

namespace lawh {

template <class Renderer>
Material& materialOf(Renderer& renderer) {
  if (!renderer.material) renderer.material = std::make_shared<Material>();
  return *renderer.material;
}

}  // namespace lawh
