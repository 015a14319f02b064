#pragma once

// The progress bars of the four planets on the main menu: every frame each bar's fill shows its stored
// meter (0 to 1). setlevel() raises all four meters by 0.01 while any is below 0.9.

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class UiImage;

class PlanetBars : public Component {
 public:
  Ref<UiImage> Planet_Letters, Planet_Numbers, Planet_Colors, Planet_Shapes;

  void getscore();
  void setlevel();
  void SetHealthBarLetters(float value);
  void SetHealthBarNumbers(float value);
  void SetHealthBarColors(float value);
  void SetHealthBarShapes(float value);

  void update() override { getscore(); }
};

}  // namespace lawh
