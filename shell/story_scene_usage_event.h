#pragma once

// The story scenes' usage event: at creation it sends "Shapes" with "shapes" -> "SceneNum" followed by
// the scene number set in the editor ("SceneNum3"), through the usage events service.

#include "engine/component.h"

namespace lawh {

class StorySceneUsageEvent : public Component {
 public:
  int SceneNum = 0;  // editor field: the story scene's number

  void start() override;
};

}  // namespace lawh
