#pragma once

// The opening fade of a scene, on a full-screen image (black): at creation the image is made opaque,
// then it fades to clear in 0.6 s and hides. Its object must be active when the scene is built (on a
// hidden one the fade would only run when the object first shows).

#include "engine/component.h"

namespace lawh {

class FadeOutScreen : public Component {
 public:
  static constexpr float kSeconds = 0.6f;

  void awake() override;
};

}  // namespace lawh
