#pragma once

// The balloon spawner on the loading screen's balloons parent. At start it reads the loading area
// (CanvasWidth W, CanvasHeight H: the parent rectangle's size in its own units) and makes four
// balloons from the template that "LoadingAnimToPlay" picks: "Shapes" the shape balloon, "Colors" the
// colour balloon, anything else (or no value) the letter balloon. Each is put under the spawner at
// scale 1 and anchored position (1, 1) before it picks its own place.
// The balloons parent starts hidden: the spawner starts when the loading screen first shows it, after
// the menu has stored the activity.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Object;

class StarsController : public Component {
 public:
  static constexpr int kBalloonCount = 4;

  // --- editor fields: template names ---
  std::string StarPrefab;   // letter balloon (MoveStar)
  std::string ShapePrefab;  // shape balloon (MoveShape)
  std::string ColorPrefab;  // colour balloon (MoveColor)

  float CanvasWidth = 0;   // W
  float CanvasHeight = 0;  // H

  void start() override;
  const std::vector<Ref<Object>>& balloons() const { return balloons_; }

 private:
  const std::string& templateForActivity() const;

  std::vector<Ref<Object>> balloons_;
};

}  // namespace lawh
