#pragma once

// Fits a screen to a large display once, at creation, from the display's pixel size W x H: up to 1400
// wide nothing changes; wider, the camera's orthographic size becomes 4 and ScaleGame is scaled to
// (0.95, 0.89, 1), or (0.8, 0.89, 1) when the display is tall for its width class (above 1200 high for
// 1401..2000 wide, above 1500 for wider).

#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace lawh {

class Camera;
class Object;

class LargeDisplayFit : public Component {
 public:
  static constexpr float kOrthographicSize = 4;

  struct Fit {
    float orthographicSize;
    Vec3 scale;
  };
  // The fit for a display, or nothing for one up to 1400 wide.
  static std::optional<Fit> fitFor(int width, int height);

  // --- editor fields ---
  Ref<Camera> Cam;
  Ref<Object> ScaleGame;

  void start() override;
};

}  // namespace lawh
