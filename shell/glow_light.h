#pragma once

// A point light for a renderer without lighting: its intensity shows as the opacity of the glow
// sprite on its object (intensity / kFullGlowIntensity, clamped to 0..1), set every late update.

#include "engine/component.h"

namespace lawh {

class GlowLight : public Component {
 public:
  static constexpr float kFullGlowIntensity = 7;

  float intensity = 1;  // editor field; 0 shows no glow

  void lateUpdate() override;
};

}  // namespace lawh
